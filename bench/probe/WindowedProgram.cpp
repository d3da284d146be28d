// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/probe/WindowedProgram.h"

#include "bench/probe/Clock.h"
#include "bench/probe/ScreenWatch.h"

#include <cstdio>
#include <stdexcept>

namespace {

// Starts a program and times its first window from the moment of exec, using the events the screen
// watch hands over. The constructor waits for a top-level map, then for drawing inside that
// window; idle and close come after it. The screen watch must exist before the program starts, so
// that no early event is missed. With tracing on, the events examined by the constructor are also
// printed to stderr.
void traceEvent(const ScreenWatch &screen, const XEvent &event, double execMs)
{
    std::fprintf(stderr, "  %8.3f ms  %s\n", monotonicMs() - execMs, screen.describe(event).c_str());
}

} // namespace

WindowedProgram::WindowedProgram(ScreenWatch &screen, const std::vector<std::string> &command, double timeoutMs,
                                 bool trace)
    : m_screen(screen)
    , m_program(command)
{
    // One deadline covers both waits, so time spent until the map is taken from the paint.
    const double deadline = monotonicMs() + timeoutMs;
    const auto mapped = m_screen.waitFor(
        [&](const XEvent &event) {
            if (trace)
                traceEvent(m_screen, event, m_program.execMs());
            return ScreenWatch::isTopLevelMap(event);
        },
        deadline);
    if (!mapped)
        throw std::runtime_error("No window of " + command.back() + " was mapped");
    m_window = mapped->event.xmap.window;
    m_mappedAfterMs = mapped->ms - m_program.execMs();

    const Box area = m_screen.screenBox(m_window);
    const auto painted = m_screen.waitFor(
        [&](const XEvent &event) {
            if (trace)
                traceEvent(m_screen, event, m_program.execMs());
            return m_screen.isDamageIn(event, area);
        },
        deadline);
    if (!painted)
        throw std::runtime_error("The window of " + command.back() + " never painted");
    m_cpuUntilPaintedMs = m_program.cpuMs();
    m_paintedAfterMs = painted->ms - m_program.execMs();
}

void WindowedProgram::idle(double ms)
{
    // Accepting no event keeps waitFor draining the queue until the time is up.
    m_screen.waitFor([](const XEvent &) { return false; }, monotonicMs() + ms);
}

void WindowedProgram::close()
{
    m_screen.closeWindow(m_window);
    if (!m_program.waitForExit(5000))
        std::fprintf(stderr, "The program did not end when its window was closed; it was killed\n");
    m_screen.discardPending();
}
