// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

class ScreenWatch;

// Reads what a program puts on the clipboard. The program is the one to answer the request, so
// by the time the text arrives the program has handled every input sent to it before: the read
// is also the probe's way to wait for the program, without polling.
class ClipboardReader {
public:
    explicit ClipboardReader(ScreenWatch &screen);
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader &) = delete;
    ClipboardReader &operator=(const ClipboardReader &) = delete;

    // Runs `copy` (input that makes the program copy), waits for the clipboard to change hands
    // and returns its text. Throws std::runtime_error when that does not happen within the time.
    std::string textCopiedBy(const std::function<void()> &copy, double timeoutMs);

private:
    ScreenWatch &m_screen;
    Window m_window;
    Atom m_clipboard;
    Atom m_utf8;
    Atom m_property;
};
