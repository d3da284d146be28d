// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <windows.h>

#include <optional>

// What every control of a window is to the Windows API: a child window of one of the standard
// classes, placed by the layout at the window's density.
class NativeControl {
public:
    NativeControl(HWND handle, const ControlRow &row, std::optional<StoredFont> font);
    virtual ~NativeControl() = default;
    NativeControl(const NativeControl &) = delete;
    NativeControl &operator=(const NativeControl &) = delete;

    HWND handle() const { return m_handle; }
    const std::optional<StoredFont> &storedFont() const { return m_font; }

    // Places the control for `dpi` and gives it `font`, its own or the window's, made for that
    // density.
    virtual void rescale(UINT dpi, HFONT font);

protected:
    bool isShown() const;
    // Setting the value it has does nothing; a control hidden while it holds the focus leaves
    // the window with the focus and no control focused.
    void show(bool visible);
    HFONT font() const { return m_hfont; }
    const Rect &storedBounds() const { return m_bounds; }

private:
    HWND m_handle;
    Rect m_bounds;
    std::optional<StoredFont> m_font;
    HFONT m_hfont = nullptr;
};
