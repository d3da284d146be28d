// SPDX-License-Identifier: GPL-3.0-or-later
// Which desktops get Qt's plain platform theme, decided before any application object exists.
#include "platform/qt/PlainPlatformTheme.h"

#include <QGuiApplication>
#include <QTest>

// Runs preferPlainPlatformTheme() against a table of environments and checks whether Qt still
// follows the desktop's settings afterwards. Each row sets or clears two environment variables,
// resets Qt's static flag, makes the call and reads the flag back, so the outcome must not depend
// on earlier rows.
class PlainPlatformThemeTest : public QObject {
    Q_OBJECT

private slots:
    void gtkBasedDesktopsGetThePlainThemeUnlessTheUserNamesOne_data()
    {
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<QByteArray>("theme"); // QT_QPA_PLATFORMTHEME; a null array leaves it unset
        QTest::addColumn<bool>("followsDesktop");
        QTest::newRow("GNOME") << QByteArray("GNOME") << QByteArray() << false;
        QTest::newRow("GNOME last in a list") << QByteArray("ubuntu:GNOME") << QByteArray() << false;
        QTest::newRow("any case") << QByteArray("X-Cinnamon") << QByteArray() << false;
        QTest::newRow("Xfce") << QByteArray("XFCE") << QByteArray() << false;
        // QByteArray("") is empty but not null, so the variable is set to an empty value here,
        // whereas QByteArray() in the other rows removes it.
        QTest::newRow("an empty theme is none") << QByteArray("GNOME") << QByteArray("") << false;
        QTest::newRow("a theme the user names") << QByteArray("GNOME") << QByteArray("gtk3") << true;
        QTest::newRow("KDE keeps its own") << QByteArray("KDE") << QByteArray() << true;
        QTest::newRow("no desktop") << QByteArray() << QByteArray() << true;
        QTest::newRow("a name that only contains GNOME") << QByteArray("GNOME-Classic") << QByteArray() << true;
    }
    void gtkBasedDesktopsGetThePlainThemeUnlessTheUserNamesOne()
    {
        QFETCH(QByteArray, desktop);
        QFETCH(QByteArray, theme);
        QFETCH(bool, followsDesktop);
        const auto set = [](const char *name, const QByteArray &value) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("XDG_CURRENT_DESKTOP", desktop);
        set("QT_QPA_PLATFORMTHEME", theme);
        // The flag is static and outlives a row: without this reset, the gtk3 row would find the
        // false left by the rows before it and fail.
        QGuiApplication::setDesktopSettingsAware(true);

        preferPlainPlatformTheme();
        QCOMPARE(QGuiApplication::desktopSettingsAware(), followsDesktop);
    }
};

QTEST_APPLESS_MAIN(PlainPlatformThemeTest)
#include "tst_plainplatformtheme.moc"
