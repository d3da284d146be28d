// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt implementation leans on of Qt's private parts, found where it was written for: on a
// real X server with a session bus, as on a desktop. An upgrade of Qt that renames or drops them
// fails here at once, rather than leaving a hook that quietly does nothing.
#include "platform/qt/TApplication.h"
#include "platform/qt/accessibility/ScreenReaderWatcher.h"
#include "tests/common/TestSupport.h"

#include <QPushButton>
#include <QWidget>

class QtHooksTest : public QObject {
    Q_OBJECT

private slots:
    void theScreenReaderWatcherFindsQtsWatcherAndStopsListening()
    {
        const ScreenReaderWatcher *watcher = testApplication->native().screenReaderWatcher();
        QVERIFY(watcher);
        // Qt makes its accessibility bridge, and its watcher of the bus with it, for the first
        // control; the watcher stops listening then, or at the latest when a window shows.
        QWidget window;
        new QPushButton(QStringLiteral("Skontroluj"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY2(watcher->foundQtWatcher(),
                 "the screen-reader watcher found nothing of Qt's: it was written for Qt 6.4");
        QVERIFY(!watcher->listening());
    }
};

KOLMIRA_TEST_MAIN(QtHooksTest)
#include "tst_qthooks.moc"
