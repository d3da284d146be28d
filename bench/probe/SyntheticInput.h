// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

#include <string>

// Pointer and keyboard input made by the X server itself (XTEST): the program receives it as it
// would receive a pupil's, through its whole event path.
class SyntheticInput {
public:
    // Throws std::runtime_error when the server has no XTEST extension.
    explicit SyntheticInput(Display *display);

    void click(int screenX, int screenY);
    // Presses `key` while `modifier` is held, e.g. Control_L and c.
    void chord(KeySym modifier, KeySym key);
    // Types digits and minus signs.
    void type(const std::string &text);

private:
    void press(KeySym key, bool down);

    Display *m_display;
};
