// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/WindowPlacement.h"

#include <QTest>

// The window's outer frame as stored, 696 x 415 at 192,114, against screens' available areas.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // Each axis follows the same rule by itself: the window moves back until its far edge fits,
    // but not past the near edge of the available area, which wins when the window is too large.
    void theWindowMovesOnlyAsFarAsItMustToFit_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect stored(192, 114, 696, 415);
        // clang-format off
        QTest::newRow("fits: stays") << stored << QRect(0, 0, 1024, 768) << QPoint(192, 114);
        // 192 + 696 = 888 and 114 + 415 = 529, so an edge that just touches still fits.
        QTest::newRow("touches both far edges: stays") << stored << QRect(0, 0, 888, 529) << QPoint(192, 114);
        QTest::newRow("one pixel too narrow") << stored << QRect(0, 0, 887, 768) << QPoint(191, 114);
        QTest::newRow("800 x 600: left by 88") << stored << QRect(0, 0, 800, 600) << QPoint(104, 114);
        QTest::newRow("too short: up") << stored << QRect(0, 0, 1024, 480) << QPoint(192, 65);
        // 1024 - 870 = 154 across and 600 - 519 = 81 down.
        QTest::newRow("both ways") << QRect(240, 143, 870, 519) << QRect(0, 0, 1024, 600) << QPoint(154, 81);
        QTest::newRow("a panel on top: down") << QRect(192, 10, 696, 415) << QRect(0, 32, 1024, 736) << QPoint(192, 32);
        QTest::newRow("a panel on the left: right") << QRect(20, 114, 696, 415) << QRect(48, 0, 976, 768) << QPoint(48, 114);
        QTest::newRow("panels all round, too small") << stored << QRect(10, 20, 600, 300) << QPoint(10, 20);
        // 640 - 696 would be -56; the left edge stops at 0 and the window hangs over on the right.
        QTest::newRow("wider than the screen") << stored << QRect(0, 0, 640, 768) << QPoint(0, 114);
        QTest::newRow("taller than the screen") << stored << QRect(0, 0, 1024, 400) << QPoint(192, 0);
        // The area's own offset counts: it ends at 1024 + 800 = 1824, and 1824 - 696 = 1128.
        QTest::newRow("second screen to the right") << QRect(1300, 114, 696, 415) << QRect(1024, 0, 800, 600) << QPoint(1128, 114);
        QTest::newRow("second screen, fits") << QRect(1100, 114, 696, 415) << QRect(1024, 0, 1280, 1024) << QPoint(1100, 114);
        // clang-format on
    }
    void theWindowMovesOnlyAsFarAsItMustToFit()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(fittedTopLeft(outer, available), expected);
    }
};

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
