// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Edit.h"

#include "platform/win32/Utf16.h"

namespace {

// Creates a one-line EDIT child window and moves its text in and out as UTF-8. No copy of the text
// is kept here: the window holds it, and both Text and SetText read it from there.
HWND createEdit(HWND parent, int id, const ControlRow &row, const ControlKind::Edit &edit)
{
    const DWORD style = WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (edit.readOnly ? ES_READONLY : 0)
        | (row.visible ? WS_VISIBLE : 0);
    HWND handle =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // 0 lifts the default limit of 32767 characters to the largest the system allows.
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    return handle;
}

std::wstring windowText(HWND handle)
{
    const int length = GetWindowTextLengthW(handle);
    // One unit more than the text, because GetWindowTextW counts the terminator in the size it is
    // given: "abc" needs 4, returns 3, and the resize then drops the terminator.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

} // namespace

Win32Edit::Win32Edit(HWND parent, int id, const ControlRow &row, const ControlKind::Edit &edit)
    : NativeControl(createEdit(parent, id, row, edit), row, std::nullopt)
{
}

std::string Win32Edit::Text() const
{
    return toUtf8(windowText(handle()));
}

void Win32Edit::SetText(const std::string &text)
{
    const std::wstring wide = toUtf16(text);
    // Setting even the same text would put the caret back at the start, so equal text leaves the
    // window alone.
    if (wide == windowText(handle()))
        return;
    SetWindowTextW(handle(), wide.c_str());
}
