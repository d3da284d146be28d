// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"

#include <deque>
#include <functional>
#include <utility>

// TApplication's part on the null platform: a queue of events in place of a message loop. A new
// platform's application opens its display (or says on the standard error why it cannot), gives
// the title of the program file (applicationTitleFromFileName) to setTitle, sets the window font,
// shows the main window and runs its toolkit's loop, which runs each event handler through
// deliverEvent and reports whatever else escapes an event by reportFailure; its windows' icon is
// the one named MAINICON.
class TApplication::Native {
public:
    // Queues an event: Run delivers the queued events in turn, as deliverEvent does, and returns
    // when none is left, as a loop does when its main window is closed.
    void post(std::function<void()> event) { m_events.push_back(std::move(event)); }

    void runQueuedEvents();

private:
    std::deque<std::function<void()>> m_events;
};
