// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyntheticInput.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

// Turns clicks, key chords and typed numbers into XTEST requests on a display that the caller
// keeps open. The public methods queue press and release events in order and end with a flush, so
// that the requests do not wait in Xlib's buffer.
SyntheticInput::SyntheticInput(Display *display)
    : m_display(display)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("The X server has no XTEST extension");
}

void SyntheticInput::click(int screenX, int screenY)
{
    // Screen -1 means the one the pointer is on; CurrentTime asks for no delay.
    XTestFakeMotionEvent(m_display, -1, screenX, screenY, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
}

void SyntheticInput::chord(KeySym modifier, KeySym key)
{
    press(modifier, true);
    press(key, true);
    press(key, false);
    press(modifier, false);
    XFlush(m_display);
}

void SyntheticInput::type(const std::string &text)
{
    for (const char c : text) {
        if (c != '-' && (c < '0' || c > '9'))
            throw std::runtime_error(std::string("Cannot type ") + c);
        // Digit keysyms are consecutive, so '7' gives XK_0 + 7, which is XK_7.
        const KeySym key = c == '-' ? XK_minus : XK_0 + static_cast<KeySym>(c - '0');
        press(key, true);
        press(key, false);
    }
    XFlush(m_display);
}

void SyntheticInput::press(KeySym key, bool down)
{
    const KeyCode code = XKeysymToKeycode(m_display, key);
    // Xlib returns keycode 0 for a keysym that no key carries.
    if (code == 0)
        throw std::runtime_error("The keyboard map has no key for " + std::to_string(key));
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}
