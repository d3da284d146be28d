// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Button.h"

#include "platform/win32/Utf16.h"

namespace {

DWORD styleOf(const ControlRow &row)
{
    return WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (row.visible ? WS_VISIBLE : 0);
}

} // namespace

Win32Button::Win32Button(HWND parent, int id, const ControlRow &row, const ControlKind::Button &button,
                         const Placement &placement)
    : NativeControl(create(parent, id, row, placement, L"BUTTON", toUtf16(button.caption), styleOf(row)), row,
                    button.font, placement)
    , m_caption(button.caption)
{
}
