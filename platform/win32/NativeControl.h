// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <windows.h>

#include <optional>
#include <string>

// Where a control is made: for the window's density, in the font made for it there.
struct Placement {
    UINT dpi;
    HFONT font;
};

// What every control of a window is to the Windows API: a child window of one of the standard
// classes, placed by the layout at the window's density.
class NativeControl {
public:
    // `handle` was made by create() for `placement`.
    NativeControl(HWND handle, const ControlRow &row, std::optional<StoredFont> font, const Placement &placement);
    virtual ~NativeControl() = default;
    NativeControl(const NativeControl &) = delete;
    NativeControl &operator=(const NativeControl &) = delete;

    HWND handle() const { return m_handle; }
    const std::optional<StoredFont> &storedFont() const { return m_font; }

    // Places the control for `dpi` and gives it `font`, its own or the window's, made for that
    // density.
    virtual void rescale(UINT dpi, HFONT font);

protected:
    // A control of a standard class made at its place and in its font, before its window is first
    // shown: nothing of it is placed or drawn a second time. `size` replaces the stored one.
    static HWND create(HWND parent, int id, const ControlRow &row, const Placement &placement, const wchar_t *className,
                       const std::wstring &text, DWORD style, DWORD extendedStyle = 0,
                       std::optional<SIZE> size = std::nullopt);

    bool isShown() const;
    // Shows or hides a control that is not so yet; a control hidden while it holds the focus
    // leaves the window with the focus and no control focused.
    void show(bool visible);
    HFONT font() const { return m_hfont; }
    const Rect &storedBounds() const { return m_bounds; }

private:
    HWND m_handle;
    Rect m_bounds;
    std::optional<StoredFont> m_font;
    HFONT m_hfont = nullptr;
};
