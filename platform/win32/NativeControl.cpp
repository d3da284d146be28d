// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/NativeControl.h"

#include "platform/win32/Density.h"

// Holds a child window's handle together with its unscaled bounds, so every rescale starts from
// the stored numbers and rounding errors never add up.
NativeControl::NativeControl(HWND handle, const ControlRow &row, std::optional<StoredFont> font)
    : m_handle(handle)
    , m_bounds(row.bounds)
    , m_font(font)
{
}

void NativeControl::rescale(UINT dpi, HFONT font)
{
    m_hfont = font;
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(m_handle, nullptr, Density::scaled(m_bounds.left, dpi), Density::scaled(m_bounds.top, dpi),
                 Density::scaled(m_bounds.width, dpi), Density::scaled(m_bounds.height, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_handle, nullptr, TRUE);
}

bool NativeControl::isShown() const
{
    // Reads the control's own style bit: IsWindowVisible would also be false while the parent
    // window is hidden.
    return (GetWindowLongW(m_handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

void NativeControl::show(bool visible)
{
    if (visible == isShown())
        return;
    // Asked before hiding, since hiding may itself take the focus away.
    const bool hadFocus = !visible && GetFocus() == m_handle;
    ShowWindow(m_handle, visible ? SW_SHOWNA : SW_HIDE);
    if (hadFocus && GetFocus() != GetParent(m_handle))
        SetFocus(GetParent(m_handle));
}
