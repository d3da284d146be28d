// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayProbe.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

// Tells whether a display server can be reached by opening a connection and closing it again
// before returning. The X11 test leaves the work to xcb; the Wayland one connects to the server's
// socket itself and exchanges no protocol messages.
bool DisplayProbe::x11Answers(const QByteArray &display)
{
    // xcb takes an empty name to mean the DISPLAY variable, which would test another display than
    // the one asked about.
    if (display.isEmpty())
        return false;
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    // xcb_connect never returns null: a malformed name, no server and a refused authorisation
    // all give a connection in an error state.
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

bool DisplayProbe::waylandAnswers(const QByteArray &display, const QByteArray &runtimeDir)
{
    if (display.isEmpty())
        return false;
    // A name without a leading slash is relative: "wayland-0" in "/run/user/1000" gives
    // "/run/user/1000/wayland-0".
    QByteArray path = display;
    if (!display.startsWith('/')) {
        if (runtimeDir.isEmpty())
            return false;
        path = runtimeDir + '/' + display;
    }

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that exactly fills sun_path is refused too, which leaves room for the terminating
    // zero that address{} has set.
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answered = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return answered;
}
