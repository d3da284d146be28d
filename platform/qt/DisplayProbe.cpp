// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/DisplayProbe.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// How long a server that accepted the connection has to greet it; a display on this machine or
// the local network does in milliseconds.
constexpr std::chrono::milliseconds AnswerTime = 5s;

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// One xcb_connect, which waits for the server's greeting without a limit, run on a thread of its
// own so that the probe can stop waiting. A thread given up on hangs up whenever it gets through.
struct XAttempt {
    std::mutex mutex;
    std::condition_variable finished;
    xcb_connection_t *connection = nullptr;
    int screen = 0;
    bool done = false;
    bool givenUp = false;
};

XConnection connectWithin(const QByteArray &display, int &screen)
{
    auto attempt = std::make_shared<XAttempt>();
    std::thread([attempt, name = display.toStdString()] {
        int connectedScreen = 0;
        xcb_connection_t *connection = xcb_connect(name.c_str(), &connectedScreen);
        const std::lock_guard lock(attempt->mutex);
        if (attempt->givenUp) {
            xcb_disconnect(connection);
            return;
        }
        attempt->connection = connection;
        attempt->screen = connectedScreen;
        attempt->done = true;
        attempt->finished.notify_one();
    }).detach();

    std::unique_lock lock(attempt->mutex);
    if (!attempt->finished.wait_for(lock, AnswerTime, [&attempt] { return attempt->done; })) {
        attempt->givenUp = true;
        return {nullptr, &xcb_disconnect};
    }
    screen = attempt->screen;
    return {attempt->connection, &xcb_disconnect};
}

// Reads `size` bytes from `socket` before `deadline`.
bool receiveBefore(int socket, void *data, size_t size, std::chrono::steady_clock::time_point deadline)
{
    auto *into = static_cast<char *>(data);
    while (size > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            return false;
        pollfd readable{.fd = socket, .events = POLLIN, .revents = 0};
        if (::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            continue;
        const ssize_t received = ::recv(socket, into, size, 0);
        if (received <= 0)
            return false;
        into += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

} // namespace

DisplayProbe::Answer DisplayProbe::x11Answers(const QByteArray &display)
{
    if (display.isEmpty())
        return Answer::No;
    // An X server whose last client hangs up resets itself, and a client that connects meanwhile
    // waits or is refused. Where this program is the server's only client (a virtual display),
    // hanging up here would make Qt's own connection meet that reset; so an answering connection
    // stays open until the program ends.
    static XConnection kept(nullptr, &xcb_disconnect);
    int screen = 0;
    XConnection connection = connectWithin(display, screen);
    if (!connection)
        return Answer::No;
    // xcb_connect never returns null: a malformed name, no server, a refused authorisation and,
    // as it is asked for the screen, a screen the server lacks (on which Qt's X11 platform would
    // abort) all give a connection in an error state.
    const int error = xcb_connection_has_error(connection.get());
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
        return Answer::NoSuchScreen;
    if (error != 0 || screen < 0 || screen >= xcb_setup_roots_length(xcb_get_setup(connection.get())))
        return Answer::No;
    kept = std::move(connection);
    return Answer::Yes;
}

DisplayProbe::Answer DisplayProbe::waylandAnswers(const QByteArray &display, const QByteArray &runtimeDir)
{
    if (display.isEmpty())
        return Answer::No;
    QByteArray path = display;
    if (!display.startsWith('/')) {
        if (runtimeDir.isEmpty())
            return Answer::No;
        path = runtimeDir + '/' + display;
    }

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return Answer::No;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));

    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return Answer::No;
    const auto deadline = std::chrono::steady_clock::now() + AnswerTime;
    bool answered = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // A listening socket accepts before anyone reads from it, so the compositor is asked for one
    // round trip, as Qt asks first: the display object's (1) "sync" request (opcode 0) of 12 bytes
    // with a new callback object (2), which a compositor answers with that callback's "done" event.
    // Each message starts with its object and its size and opcode, in the machine's byte order.
    constexpr std::uint32_t Display = 1, Callback = 2, Sync = 0, Done = 0, SyncSize = 12;
    const std::array<std::uint32_t, 3> sync{Display, SyncSize << 16 | Sync, Callback};
    std::array<std::uint32_t, 2> event{};
    answered = answered && ::send(socket, sync.data(), sizeof sync, MSG_NOSIGNAL) == sizeof sync
        && receiveBefore(socket, event.data(), sizeof event, deadline) && event[0] == Callback
        && (event[1] & 0xffff) == Done;
    ::close(socket);
    return answered ? Answer::Yes : Answer::No;
}
