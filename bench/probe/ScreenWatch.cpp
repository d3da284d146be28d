// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/probe/ScreenWatch.h"

#include "bench/probe/Clock.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cmath>
#include <stdexcept>

namespace {

// A window that ends while the probe looks at it is no fault of the probe.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

ScreenWatch::ScreenWatch()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("No X display: set DISPLAY");
    // The handler holds for the whole process; Xlib's default one would exit the probe on an error
    // such as BadWindow.
    XSetErrorHandler(ignoreErrors);
    m_root = DefaultRootWindow(m_display);

    int errorBase = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEventBase, &errorBase))
        throw std::runtime_error("The X server has no DAMAGE extension");

    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    // Raw rectangles are reported as the drawing happens, with no need to clear the damage in
    // between to get the next event.
    m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
    // Once the server has handled both requests, a program started afterwards cannot map or draw
    // unseen.
    XSync(m_display, False);
}

ScreenWatch::~ScreenWatch()
{
    XDamageDestroy(m_display, m_damage);
    XCloseDisplay(m_display);
}

std::optional<TimedEvent> ScreenWatch::waitFor(const std::function<bool(const XEvent &)> &wanted, double deadlineMs)
{
    for (;;) {
        // Events that Xlib has already queued do not make the socket readable, so the queue is
        // emptied before poll sleeps. Events already there are still offered to `wanted` when the
        // deadline has passed.
        while (XPending(m_display)) {
            TimedEvent taken{};
            XNextEvent(m_display, &taken.event);
            taken.ms = monotonicMs();
            if (wanted(taken.event))
                return taken;
        }
        const double remaining = deadlineMs - monotonicMs();
        if (remaining <= 0)
            return std::nullopt;
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        // Rounded up, since 0.3 ms cut to 0 would make poll return at once and the loop spin until
        // the deadline.
        poll(&connection, 1, static_cast<int>(std::ceil(remaining)));
    }
}

void ScreenWatch::discardPending()
{
    XSync(m_display, False);
    XEvent event;
    while (XPending(m_display))
        XNextEvent(m_display, &event);
}

bool ScreenWatch::isTopLevelMap(const XEvent &event)
{
    // Map events selected on the root carry the root in `event` and the mapped child in `window`.
    return event.type == MapNotify && event.xmap.event == DefaultRootWindow(event.xmap.display);
}

bool ScreenWatch::isDamageIn(const XEvent &event, const Box &area) const
{
    if (event.type != m_damageEventBase + XDamageNotify)
        return false;
    // The damage object is on the root, so the area is already in screen coordinates.
    const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
    const Box drawn{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
    return drawn.intersects(area);
}

std::string ScreenWatch::describe(const XEvent &event) const
{
    if (event.type == MapNotify)
        return "map of window " + std::to_string(event.xmap.window);
    if (event.type == m_damageEventBase + XDamageNotify) {
        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
        return "drawing at " + std::to_string(damage.area.x) + "," + std::to_string(damage.area.y) + " "
            + std::to_string(damage.area.width) + "x" + std::to_string(damage.area.height);
    }
    return "event of type " + std::to_string(event.type);
}

Box ScreenWatch::screenBox(Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The x and y in the attributes are relative to the parent, which may be a window manager's
    // frame, so the client area's corner is translated to the root instead.
    XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void ScreenWatch::closeWindow(Window window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    // Without the flush the request could stay in Xlib's buffer, as waiting for the program's exit
    // does not touch the X connection.
    XFlush(m_display);
}
