// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// Says something to assistive technology on behalf of a window, showing nothing: a UI Automation
// notification, on systems that have them (Windows 10 1709 and later); elsewhere nothing.
class Announcer {
public:
    Announcer() = default;
    ~Announcer();
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    // The window on whose behalf it speaks, once that exists.
    void attach(HWND window) { m_window = window; }
    void announce(const std::string &message);

private:
    HWND m_window = nullptr;
    bool m_comStarted = false;
};
