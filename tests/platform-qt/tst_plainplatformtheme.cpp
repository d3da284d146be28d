// SPDX-License-Identifier: GPL-3.0-or-later
// Which desktops get Qt's plain platform theme, decided before any application object exists.
#include "platform/qt/PlainPlatformTheme.h"

#include <QGuiApplication>
#include <QTest>

// Runs preferPlainPlatformTheme() against rows of environment variables and reads the result from
// QGuiApplication::desktopSettingsAware(): false where the plain theme is taken, true where Qt
// still follows the desktop. Environment and setting both belong to the whole process, so each row
// rebuilds the one and resets the other before the call. The setting has to be made before an
// application object exists, hence the main without one.
class PlainPlatformThemeTest : public QObject {
    Q_OBJECT

private slots:
    void gtkBasedDesktopsGetThePlainThemeUnlessTheUserNamesOne_data()
    {
        // The variables set, each as NAME=value; the others that name a desktop or a theme are unset.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("followsDesktop");
        QTest::newRow("GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME"} << false;
        QTest::newRow("GNOME last in a list") << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME"} << false;
        QTest::newRow("any case") << QStringList{"XDG_CURRENT_DESKTOP=X-Cinnamon"} << false;
        QTest::newRow("Xfce") << QStringList{"XDG_CURRENT_DESKTOP=XFCE"} << false;
        // The variable is set here but holds nothing, so a check for its mere presence would fail
        // this row.
        QTest::newRow("an empty theme is none")
            << QStringList{"XDG_CURRENT_DESKTOP=GNOME", "QT_QPA_PLATFORMTHEME="} << false;
        QTest::newRow("a theme the user names")
            << QStringList{"XDG_CURRENT_DESKTOP=GNOME", "QT_QPA_PLATFORMTHEME=gtk3"} << true;
        QTest::newRow("KDE keeps its own") << QStringList{"XDG_CURRENT_DESKTOP=KDE"} << true;
        QTest::newRow("no desktop") << QStringList{} << true;
        // Names count whole between the colons: "ubuntu:GNOME" above holds GNOME as an entry,
        // "GNOME-Classic" is a different one.
        QTest::newRow("a name that only contains GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME-Classic"} << true;
        // The older variables, taken only where the ones before them say nothing, as Qt takes them.
        QTest::newRow("GNOME's session id") << QStringList{"GNOME_DESKTOP_SESSION_ID=x"} << false;
        QTest::newRow("a KDE session before GNOME's id")
            << QStringList{"KDE_FULL_SESSION=true", "GNOME_DESKTOP_SESSION_ID=x"} << true;
        QTest::newRow("the current desktop before the session")
            << QStringList{"XDG_CURRENT_DESKTOP=KDE", "DESKTOP_SESSION=gnome"} << true;
        QTest::newRow("session gnome") << QStringList{"DESKTOP_SESSION=gnome"} << false;
        QTest::newRow("session xfce") << QStringList{"DESKTOP_SESSION=xfce"} << false;
        QTest::newRow("session mate, which Qt does not know") << QStringList{"DESKTOP_SESSION=mate"} << true;
        // The last part of the path decides, so the result is the same as for plain "xfce".
        QTest::newRow("a session path without its file") << QStringList{"DESKTOP_SESSION=/nowhere/xfce"} << false;
    }
    void gtkBasedDesktopsGetThePlainThemeUnlessTheUserNamesOne()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, followsDesktop);
        // Clears what the row before, or the session the test runs in, has set; otherwise "no
        // desktop" would fail when run under GNOME.
        for (const char *name : {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME"})
            qunsetenv(name);
        // Splits at the first "=" only: "QT_QPA_PLATFORMTHEME=" gives that name and an empty
        // value.
        for (const QString &assignment : environment)
            qputenv(qPrintable(assignment.section('=', 0, 0)), assignment.section('=', 1).toUtf8());
        // The row before may have left this false; starting from true, a false below can only come
        // from the call.
        QGuiApplication::setDesktopSettingsAware(true);

        preferPlainPlatformTheme();
        QCOMPARE(QGuiApplication::desktopSettingsAware(), followsDesktop);
    }
};

QTEST_APPLESS_MAIN(PlainPlatformThemeTest)
#include "tst_plainplatformtheme.moc"
