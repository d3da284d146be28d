// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/DisplayProbe.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

bool DisplayProbe::x11Answers(const QByteArray &display)
{
    if (display.isEmpty())
        return false;
    // An X server whose last client hangs up resets itself, and a client that connects meanwhile
    // waits or is refused. Where this program is the server's only client (a virtual display),
    // hanging up here would make Qt's own connection meet that reset; so an answering connection
    // stays open until the program ends.
    static std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> kept(nullptr, &xcb_disconnect);
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(display.constData(), nullptr),
                                                                            &xcb_disconnect);
    // xcb_connect never returns null: a malformed name, no server and a refused authorisation
    // all give a connection in an error state.
    if (xcb_connection_has_error(connection.get()) != 0)
        return false;
    kept = std::move(connection);
    return true;
}

bool DisplayProbe::waylandAnswers(const QByteArray &display, const QByteArray &runtimeDir)
{
    if (display.isEmpty())
        return false;
    QByteArray path = display;
    if (!display.startsWith('/')) {
        if (runtimeDir.isEmpty())
            return false;
        path = runtimeDir + '/' + display;
    }

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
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
