// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/ScrollArea.h"

#include "platform/win32/Density.h"

#include <algorithm>

// Tracks how far a window's client area is scrolled and moves its child windows to match. Every
// scroll ends in scrollTo(), which alone changes m_scrolled. measure() reads the children's
// present places, so it needs the area scrolled back to 0, 0 first, and updateScrollBars() then
// turns the extent it found into bar ranges.
void ScrollArea::measure(const std::vector<std::unique_ptr<NativeControl>> &controls)
{
    m_extent = {0, 0};
    for (const auto &control : controls) {
        RECT place;
        GetWindowRect(control->handle(), &place);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&place), 2);
        m_extent.cx = std::max(m_extent.cx, place.right);
        m_extent.cy = std::max(m_extent.cy, place.bottom);
    }
}

void ScrollArea::updateScrollBars()
{
    RECT client;
    GetClientRect(m_window, &client);
    const auto set = [this](int bar, LONG extent, LONG page, LONG position) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range includes its last value: an extent of 600 gives 0 to 599, and with a page of
        // 400 the furthest position is 599 - 400 + 1 = 200.
        info.nMax = std::max(0L, extent - 1);
        info.nPage = static_cast<UINT>(std::max(0L, page));
        info.nPos = static_cast<int>(position);
        SetScrollInfo(m_window, bar, &info, TRUE);
    };
    set(SB_HORZ, m_extent.cx, client.right, m_scrolled.x);
    set(SB_VERT, m_extent.cy, client.bottom, m_scrolled.y);
    // A larger client area may leave less to scroll: the system has moved the positions back.
    scrollTo(GetScrollPos(m_window, SB_HORZ), GetScrollPos(m_window, SB_VERT));
}

void ScrollArea::scrollTo(int x, int y)
{
    if (x == m_scrolled.x && y == m_scrolled.y)
        return;
    // The content moves against the position: going from 0 to 30 shifts the child windows by -30.
    ScrollWindowEx(m_window, m_scrolled.x - x, m_scrolled.y - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    m_scrolled = {x, y};
    SetScrollPos(m_window, SB_HORZ, x, TRUE);
    SetScrollPos(m_window, SB_VERT, y, TRUE);
}

void ScrollArea::scroll(int bar, WORD request, UINT dpi)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_window, bar, &info);
    const int line = Density::scaled(20, dpi);
    const int last = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    // The track position has 32 bits; the scroll message itself carries only 16.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = last; break;
    default: return;
    }
    // scrollTo() takes what it is given, so the bounds are kept here.
    position = std::clamp(position, 0, last);
    if (bar == SB_HORZ)
        scrollTo(position, m_scrolled.y);
    else
        scrollTo(m_scrolled.x, position);
}

void ScrollArea::scrollIntoView(HWND control)
{
    RECT place, client;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT *>(&place), 2);
    GetClientRect(m_window, &client);
    const auto shift = [](LONG low, LONG high, LONG size) -> LONG {
        if (low < 0)
            return low;
        // A control at 380 to 420 in a view of 400 moves by 20. One larger than the view, at 100
        // to 600, moves by 100 and not 200, so its near edge stays in view.
        if (high > size)
            return std::min(low, high - size);
        return 0;
    };
    const LONG dx = shift(place.left, place.right, client.right);
    const LONG dy = shift(place.top, place.bottom, client.bottom);
    if (dx || dy)
        scrollTo(m_scrolled.x + static_cast<int>(dx), m_scrolled.y + static_cast<int>(dy));
}
