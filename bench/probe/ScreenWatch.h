// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/probe/Box.h"

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// An event and the moment the probe took it off the connection.
struct TimedEvent {
    XEvent event;
    double ms;
};

// The probe's connection to the X server. It watches the whole screen: every top-level window
// created or mapped (SubstructureNotify on the root) and every drawing that reaches the screen
// (a DAMAGE object on the root, which counts what any client draws into a mapped window). So the
// first frame of a program's window is seen the moment the server executes it, without asking
// the program anything.
class ScreenWatch {
public:
    // The display named by DISPLAY; throws std::runtime_error without it or its DAMAGE extension.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    // The first event that `wanted` accepts before the deadline (monotonic ms); the others go.
    std::optional<TimedEvent> waitFor(const std::function<bool(const XEvent &)> &wanted, double deadlineMs);
    // Lets the server catch up, then drops every event received so far.
    void discardPending();

    static bool isTopLevelMap(const XEvent &event);
    // Drawing that reached the screen inside `area` (screen coordinates).
    bool isDamageIn(const XEvent &event, const Box &area) const;

    // One line about the event, for tracing.
    std::string describe(const XEvent &event) const;

    // The window's client area on the screen; empty once the window is gone.
    Box screenBox(Window window) const;
    // Asks the window to close, as a window manager's close button does.
    void closeWindow(Window window) const;

private:
    Display *m_display;
    Window m_root = 0;
    unsigned long m_damage = 0;
    int m_damageEventBase = 0;
};
