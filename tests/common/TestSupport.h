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
