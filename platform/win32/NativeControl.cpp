// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/NativeControl.h"

#include "platform/win32/Density.h"

// Creates, places, rescales, shows and hides one child window from its layout row. create() makes
// the window in scaled pixels and hands back its handle, which the constructor stores with the
// unscaled bounds; rescale() works from those bounds each time, so rounding does not build up over
// density changes.
NativeControl::NativeControl(HWND handle, const ControlRow &row, std::optional<StoredFont> font,
                             const Placement &placement)
    : m_handle(handle)
    , m_bounds(row.bounds)
    , m_font(font)
    , m_hfont(placement.font)
{
}

HWND NativeControl::create(HWND parent, int id, const ControlRow &row, const Placement &placement,
                           const wchar_t *className, const std::wstring &text, DWORD style, DWORD extendedStyle,
                           std::optional<SIZE> size)
{
    const UINT dpi = placement.dpi;
    // `size` is used as it stands, in pixels, while the stored bounds are scaled: a width of 100
    // at 144 dpi becomes 150.
    HWND handle =
        CreateWindowExW(extendedStyle, className, text.c_str(), style, Density::scaled(row.bounds.left, dpi),
                        Density::scaled(row.bounds.top, dpi), size ? size->cx : Density::scaled(row.bounds.width, dpi),
                        size ? size->cy : Density::scaled(row.bounds.height, dpi), parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // Not drawn: the window is not shown yet.
    if (handle)
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(placement.font), FALSE);
    return handle;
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
    // The control's own style bit: IsWindowVisible would also be false while the parent is hidden.
    return (GetWindowLongW(m_handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

void NativeControl::show(bool visible)
{
    // Asked before hiding, which can itself move the focus.
    const bool hadFocus = !visible && GetFocus() == m_handle;
    ShowWindow(m_handle, visible ? SW_SHOWNA : SW_HIDE);
    if (hadFocus && GetFocus() != GetParent(m_handle))
        SetFocus(GetParent(m_handle));
}
