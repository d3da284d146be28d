// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/probe/ProgramLaunch.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

class ScreenWatch;

// A program started by the probe and followed until its window has shown its first frame: the
// first top-level window mapped after exec, and the first drawing on the screen inside it.
class WindowedProgram {
public:
    // Throws std::runtime_error when no window maps or paints within the time.
    WindowedProgram(ScreenWatch &screen, const std::vector<std::string> &command, double timeoutMs, bool trace);

    ProgramLaunch &program() { return m_program; }
    // Milliseconds from exec.
    double mappedAfterMs() const { return m_mappedAfterMs; }
    double paintedAfterMs() const { return m_paintedAfterMs; }
    // Processor time the program had used when its first frame was seen.
    double cpuUntilPaintedMs() const { return m_cpuUntilPaintedMs; }

    // Lets the program go on by itself for a while; whatever it draws meanwhile is dropped.
    void idle(double ms);
    // Closes the window as a window manager would; kills the program if it does not end.
    void close();

private:
    ScreenWatch &m_screen;
    ProgramLaunch m_program;
    Window m_window = 0;
    double m_mappedAfterMs = 0;
    double m_paintedAfterMs = 0;
    double m_cpuUntilPaintedMs = 0;
};
