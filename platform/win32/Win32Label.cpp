// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Label.h"

#include "platform/win32/Announcer.h"
#include "platform/win32/Density.h"
#include "platform/win32/Utf16.h"

namespace {

// The caption's size in `font`, measured on the screen of `window`.
SIZE captionSize(HWND window, HFONT font, const std::wstring &caption)
{
    HDC dc = GetDC(window);
    // Without the font selected, the text would be measured in the DC's default font.
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics;
    // The height is the font's, whatever the letters, so an empty caption still gets a full line's
    // height.
    if (GetTextMetricsW(dc, &metrics))
        size.cy = metrics.tmHeight;
    // The font is the caller's and must not stay selected in a DC that is given back.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return size;
}

} // namespace

// Static because it runs while the base class is being initialised, before the label's own members
// exist.
HWND Win32Label::createLabel(HWND parent, int id, const ControlRow &row, const char *caption,
                             const Placement &placement)
{
    // SS_NOPREFIX: an "&" in a caption is a letter, not an accelerator mark.
    const DWORD style = WS_CHILD | SS_LEFT | SS_NOPREFIX | (row.visible ? WS_VISIBLE : 0);
    const std::wstring text = toUtf16(caption);
    // Measured on the parent, as the label has no window yet.
    return create(parent, id, row, placement, L"STATIC", text, style, 0, captionSize(parent, placement.font, text));
}

Win32Label::Win32Label(HWND parent, int id, const ControlRow &row, const ControlKind::Label &label,
                       Announcer &announcer, const Placement &placement)
    : NativeControl(createLabel(parent, id, row, label.caption, placement), row, label.font, placement)
    , m_caption(label.caption)
    , m_announce(label.announce)
    , m_announcer(announcer)
{
}

void Win32Label::rescale(UINT dpi, HFONT font)
{
    NativeControl::rescale(dpi, font);
    const SIZE size = captionSize(handle(), font, toUtf16(m_caption));
    // Comes after the base class's rescale, so the caption's measured size is the one that stays.
    // SWP_NOMOVE makes the two zeros ignored and keeps the position.
    SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Label::changeVisibility(bool visible)
{
    // Shown first, so the announcement is of a label already on the screen.
    show(visible);
    if (visible && m_announce == Announce::WhenShown)
        m_announcer.announce(m_caption);
}

void Win32Label::announceAgain()
{
    // Repeats the caption without touching visibility; a hidden label stays silent.
    if (m_announce == Announce::WhenShown && isShown())
        m_announcer.announce(m_caption);
}
