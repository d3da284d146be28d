// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win32/NativeControl.h"

#include <windows.h>

#include <memory>
#include <vector>

// A window's client area as a view of its controls. The controls keep their place and size; once
// the client area is smaller than they need, scroll bars let the pupil reach the rest.
class ScrollArea {
public:
    // The window whose client area this is, from its first message on.
    void attach(HWND window) { m_window = window; }

    // How far `controls` reach in the unscrolled client area.
    void measure(const std::vector<std::unique_ptr<NativeControl>> &controls);
    // Fits the scroll bars to the client area's size, scrolling back where less is left to scroll.
    void updateScrollBars();
    // What the scroll bar `bar` asks for, at the window's density `dpi`.
    void scroll(int bar, WORD request, UINT dpi);
    void scrollTo(int x, int y);
    // Scrolls just far enough that `control` is in view.
    void scrollIntoView(HWND control);

private:
    HWND m_window = nullptr;
    SIZE m_extent{0, 0};    // of the controls, at the window's density
    POINT m_scrolled{0, 0}; // how far the client area is scrolled
};
