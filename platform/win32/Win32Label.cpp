// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Label.h"

#include "platform/win32/Announcer.h"
#include "platform/win32/Density.h"
#include "platform/win32/Utf16.h"

namespace {

// Creates a one-line STATIC, sizes it to its caption and hands the caption to the announcer when a
// label marked for it appears. The window has no size until rescale measures the caption in the
// font it is given. SetVisible announces only the change from hidden to shown, while announceAgain
// repeats the caption of a label already showing.
HWND createLabel(HWND parent, int id, const ControlRow &row, const char *caption)
{
    // SS_NOPREFIX: an "&" in a caption is a letter, not an accelerator mark.
    const DWORD style = WS_CHILD | SS_LEFT | SS_NOPREFIX | (row.visible ? WS_VISIBLE : 0);
    return CreateWindowExW(0, L"STATIC", toUtf16(caption).c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

SIZE captionSize(HWND label, HFONT font, const std::wstring &caption)
{
    HDC dc = GetDC(label);
    // A fresh device context holds the system font, which would give the wrong width.
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics;
    // The height comes from the font, so captions in one font are equally high.
    if (GetTextMetricsW(dc, &metrics))
        size.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    return size;
}

} // namespace

Win32Label::Win32Label(HWND parent, int id, const ControlRow &row, const ControlKind::Label &label,
                       Announcer &announcer)
    : NativeControl(createLabel(parent, id, row, label.caption), row, label.font)
    , m_caption(label.caption)
    , m_announce(label.announce)
    , m_announcer(announcer)
{
}

void Win32Label::rescale(UINT dpi, HFONT font)
{
    NativeControl::rescale(dpi, font);
    const SIZE size = captionSize(handle(), font, toUtf16(m_caption));
    SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Label::SetVisible(bool visible)
{
    // Read before show changes the state; showing a visible label again stays silent.
    const bool appears = visible && !isShown();
    show(visible);
    if (appears && m_announce == Announce::WhenShown)
        m_announcer.announce(m_caption);
}

void Win32Label::announceAgain()
{
    if (m_announce == Announce::WhenShown && isShown())
        m_announcer.announce(m_caption);
}
