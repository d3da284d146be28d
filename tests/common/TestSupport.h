// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/TApplication.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

// The application object of the test program that KOLMIRA_TEST_MAIN runs.
inline TApplication *testApplication = nullptr;

// Runs a test class under the application object the program itself runs under.
#define KOLMIRA_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TApplication application(argc, argv);                                                                          \
        testApplication = &application;                                                                                \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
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

// The modal message box that is open now, or nullptr.
inline QMessageBox *openMessageBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Notes in `seen` what the open `box` shows.
inline void noteMessageBox(SeenBox &seen, const QMessageBox &box)
{
    seen.seen = true;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.icon = box.icon();
    seen.format = box.textFormat();
    seen.buttonCount = box.buttons().size();
    seen.okIsTheButton = box.button(QMessageBox::Ok) != nullptr;
}

// Waits for the next modal message box, notes what it shows, runs `whileOpen` and dismisses it
// with Enter, as a pupil would.
inline void dismissNextMessageBox(SeenBox &seen, std::function<void(QMessageBox *)> whileOpen = {})
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, whileOpen] {
        QMessageBox *box = openMessageBox();
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        noteMessageBox(seen, *box);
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
        QMessageBox *box = openMessageBox();
        if (!box)
            return;
        m_look.stop();
        noteMessageBox(*m_seen, *box);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer m_look;
    SeenBox *m_seen = nullptr;
};

// Asks `control` for its context menu, as a right click does, and returns the menus it opened.
inline QList<QMenu *> openContextMenu(QWidget &control)
{
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&control, &request);
    return control.findChildren<QMenu *>();
}
