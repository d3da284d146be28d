// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs a test class under the application object the program itself runs under.
#define KOLMIRA_TEST_MAIN(TestClass)                                                                    \
    int main(int argc, char **argv)                                                                    \
    {                                                                                                  \
        TApplication application(argc, argv);                                                          \
        TestClass test;                                                                                \
        return QTest::qExec(&test, argc, argv);                                                        \
    }

// What a message box showed before it was dismissed.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QList<QAbstractButton *>::size_type buttonCount = 0;
    bool okIsTheButton = false;
};

// Waits for the next modal message box, notes what it shows, runs `whileOpen` and dismisses it
// with Enter, as a pupil would.
inline void dismissNextMessageBox(SeenBox &seen, std::function<void(QMessageBox *)> whileOpen = {})
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, whileOpen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        seen.buttonCount = box->buttons().size();
        seen.okIsTheButton = box->button(QMessageBox::Ok) != nullptr;
        if (whileOpen)
            whileOpen(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start();
}

// Dismisses message boxes as dismissNextMessageBox does, for a test that goes through thousands
// of them: it looks for the box on every pass of the event loop rather than every 5 ms, and one
// dismisser is armed again for each box, so nothing is made or left behind per box.
class MessageBoxDismisser {
public:
    MessageBoxDismisser()
    {
        m_look.setInterval(0);
        QObject::connect(&m_look, &QTimer::timeout, &m_look, [this] { dismissIfOpen(); });
    }

    // Dismisses the next modal message box with Enter once it is open, noting in `seen` what it
    // showed. Call disarm() when the box did not come.
    void armFor(SeenBox &seen)
    {
        m_seen = &seen;
        m_look.start();
    }
    void disarm() { m_look.stop(); }

private:
    void dismissIfOpen()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_look.stop();
        m_seen->seen = true;
        m_seen->title = box->windowTitle();
        m_seen->text = box->text();
        m_seen->icon = box->icon();
        m_seen->format = box->textFormat();
        m_seen->buttonCount = box->buttons().size();
        m_seen->okIsTheButton = box->button(QMessageBox::Ok) != nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer m_look;
    SeenBox *m_seen = nullptr;
};
