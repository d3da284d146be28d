// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Button.h"

#include "platform/TApplication.h"
#include "platform/win32/Utf16.h"

namespace {

// Creates a BUTTON child window and turns a click on it into a call of OnClick, with the button
// itself as the argument. The window starts with no size or position.
HWND createButton(HWND parent, int id, const ControlRow &row, const char *caption)
{
    const DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (row.visible ? WS_VISIBLE : 0);
    return CreateWindowExW(0, L"BUTTON", toUtf16(caption).c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

} // namespace

Win32Button::Win32Button(HWND parent, int id, const ControlRow &row, const ControlKind::Button &button)
    : NativeControl(createButton(parent, id, row, button.caption), row, button.font)
    , m_caption(button.caption)
{
}

void Win32Button::click()
{
    // A button without a handler ignores the click; calling an empty OnClick would fail.
    if (OnClick)
        TApplication::deliverEvent([this] { OnClick(this); });
}
