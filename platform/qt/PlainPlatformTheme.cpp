// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PlainPlatformTheme.h"

#include <QByteArray>
#include <QGuiApplication>

#include <array>

namespace {

// The desktops on which Qt reaches for its GTK theme, as XDG_CURRENT_DESKTOP names them.
constexpr std::array<const char *, 7> GtkBasedDesktops{"GNOME", "X-CINNAMON", "PANTHEON", "UNITY",
                                                       "MATE",  "XFCE",       "LXDE"};

bool onGtkBasedDesktop()
{
    // A colon-separated list, most specific first ("ubuntu:GNOME"); Qt compares it in upper case.
    const QList<QByteArray> names = qgetenv("XDG_CURRENT_DESKTOP").toUpper().split(':');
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
