// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BmpPicture.h"
#include "Box.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

class ClipboardReader;
class ScreenWatch;
class SyntheticInput;

// Drives the exercise window from outside as a pupil would: a new task, the right answer typed,
// the check. It reads the operands the way a pupil could (selecting and copying them) and tells
// the task by the picture on the screen, so the program runs exactly as it ships.
class CycleDriver {
public:
    // `pictures` are the picture slots' pictures in slot order.
    CycleDriver(ScreenWatch &screen, SyntheticInput &input, ClipboardReader &clipboard, Window window,
                std::vector<BmpPicture> pictures);

    // One task and its right answer. Throws std::runtime_error when the window does not respond
    // as the drill does.
    void runCycle();

private:
    // The picture slot whose picture the screen shows.
    std::size_t taskOnScreen() const;
    int operandIn(const Box &edit);
    void click(const Box &control);
    void waitForDrawingIn(const Box &control, const char *missing);
    Box onScreen(const Box &inWindow) const;

    ScreenWatch &m_screen;
    SyntheticInput &m_input;
    ClipboardReader &m_clipboard;
    Box m_window;
    std::vector<BmpPicture> m_pictures;
};
