// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Edit.h"

#include "platform/PastedText.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>

#include <new>
#include <optional>

namespace {

// The first line of the clipboard's text where that text has a line break; none where it has no
// text or no line break, or where the line is more than memory holds.
std::optional<std::wstring> pastedFirstLine(HWND edit)
{
    if (!OpenClipboard(edit))
        return std::nullopt;
    std::optional<std::wstring> line;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(data))) {
            const std::wstring_view whole(text);
            const std::wstring_view first = pastedLine(whole);
            try {
                if (first.size() != whole.size())
                    line.emplace(first);
            } catch (const std::bad_alloc &) {
                MessageBeep(MB_OK);
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return line;
}

// The control's own paste cuts a text at its first "\n" alone: a lone "\r" before that stays in the
// field, where Wine shows it as nothing. A text with a line break is pasted here instead, up to
// its first break of any kind, undoable as the control's own paste is.
LRESULT CALLBACK pastingFirstLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, pastingFirstLine, id);
    } else if (message == WM_PASTE && !(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY)) {
        if (const auto line = pastedFirstLine(edit)) {
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line->c_str()));
            return 0;
        }
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

DWORD styleOf(const ControlRow &row, const ControlKind::Edit &edit)
{
    return WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (edit.readOnly ? ES_READONLY : 0)
        | (row.visible ? WS_VISIBLE : 0);
}

// No length limit, and the paste of a first line.
void prepare(HWND handle)
{
    // 0 lifts the default limit of 32767 characters to the largest the system allows.
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(handle, pastingFirstLine, 0, 0);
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

Win32Edit::Win32Edit(HWND parent, int id, const ControlRow &row, const ControlKind::Edit &edit,
                     const Placement &placement)
    : NativeControl(create(parent, id, row, placement, L"EDIT", L"", styleOf(row, edit), WS_EX_CLIENTEDGE), row,
                    std::nullopt, placement)
{
    if (handle())
        prepare(handle());
}

std::string Win32Edit::Text() const
{
    return toUtf8(windowText(handle()));
}

void Win32Edit::changeText(const std::string &text)
{
    SetWindowTextW(handle(), toUtf16(text).c_str());
}
