// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PlainPlatformTheme.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QSettings>

#include <array>

namespace {

// The desktops on which Qt reaches for its GTK theme, by the names Qt gives them.
constexpr std::array<const char *, 7> GtkBasedDesktops{"GNOME", "X-CINNAMON", "PANTHEON", "UNITY",
                                                       "MATE",  "XFCE",       "LXDE"};

// The desktop as Qt 6.4's generic Unix services name it, from the same variables in the same
// order: XDG_CURRENT_DESKTOP, then the older variables a session may set instead.
QByteArray desktopEnvironment()
{
    const QByteArray current = qgetenv("XDG_CURRENT_DESKTOP");
    if (!current.isEmpty())
        return current.toUpper();
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"))
        return "KDE";
    if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return "GNOME";

    QByteArray session = qgetenv("DESKTOP_SESSION");
    // A path names a session file, whose DesktopNames Qt takes as they stand; else its base name.
    const qsizetype slash = session.lastIndexOf('/');
    if (slash != -1) {
        QSettings sessionFile(QFile::decodeName(session + ".desktop"), QSettings::IniFormat);
        sessionFile.beginGroup(QStringLiteral("Desktop Entry"));
        const QByteArray named = sessionFile.value(QStringLiteral("DesktopNames")).toByteArray();
        if (!named.isEmpty())
            return named;
        session = session.mid(slash + 1);
    }
    if (session == "gnome")
        return "GNOME";
    if (session == "xfce")
        return "XFCE";
    if (session == "kde")
        return "KDE";
    return {};
}

bool onGtkBasedDesktop()
{
    // A colon-separated list, most specific first ("ubuntu:GNOME"), each name compared exactly.
    const QList<QByteArray> names = desktopEnvironment().split(':');
    for (const char *desktop : GtkBasedDesktops) {
        if (names.contains(desktop))
            return true;
    }
    return false;
}

} // namespace

void preferPlainPlatformTheme()
{
    // There Qt loads its GTK theme plugin, which starts GTK and with it GDK's GL stack and a second,
    // empty accessible application of the same name: tens of megabytes and milliseconds at every
    // start. Naming a built-in theme in the environment would not stop it, as Qt tries every
    // theme plugin the desktop suggests before a built-in theme. The window looks the same without
    // it, as its colours come from Qt's own palette and its fonts and sizes from its layout; the
    // error box then shows Qt's own error icon and font, as on every other desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORMTHEME") && onGtkBasedDesktop())
        QGuiApplication::setDesktopSettingsAware(false);
}
