// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Win32Image.h"

#include "platform/Rendition.h"
#include "platform/win32/Density.h"
#include "platform/win32/Utf16.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <stdexcept>

namespace {

// SS_OWNERDRAW has the control ask its parent to paint it through WM_DRAWITEM, whose
// DRAWITEMSTRUCT is what draw() takes.
DWORD styleOf(const ControlRow &row)
{
    return WS_CHILD | SS_OWNERDRAW | (row.visible ? WS_VISIBLE : 0);
}

// The program's bitmaps are named by their paths, upper case: "PICTURES/TASK1.BMP", and beside it
// "PICTURES/TASK1@1.5X.BMP" for the rendition drawn for 1.5 device pixels a pixel.
std::wstring resourceName(const std::string &picture)
{
    std::wstring name = toUtf16(picture);
    // Upper-cases in place. The case matters beyond the lookup, since collect() compares names
    // exactly, letter for letter.
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    return name;
}

// Carries the name pattern into collect() and the matches back out, through the one LONG_PTR that
// EnumResourceNamesW passes along.
struct Search {
    std::wstring stem; // "PICTURES/TASK1@"
    std::wstring end;  // "X.BMP"
    std::vector<std::pair<double, std::wstring>> found;
};

BOOL CALLBACK collect(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto &search = *reinterpret_cast<Search *>(param);
    // A resource with a numeric id has that number in place of a string pointer, so it must be
    // skipped before the name is read. TRUE keeps the enumeration going.
    if (IS_INTRESOURCE(name))
        return TRUE;
    const std::wstring_view candidate(name);
    // The length test demands at least one character between stem and end, so the two cannot
    // overlap and the subtraction below cannot wrap.
    if (candidate.size() <= search.stem.size() + search.end.size() || !candidate.starts_with(search.stem)
        || !candidate.ends_with(search.end))
        return TRUE;
    const std::wstring number(
        candidate.substr(search.stem.size(), candidate.size() - search.stem.size() - search.end.size()));
    wchar_t *stop = nullptr;
    const double ratio = std::wcstod(number.c_str(), &stop);
    // The text must be a number to its last character: "1.5" passes, "1.5A" does not. Ratio 1 is
    // left to the stored picture, which has no "@" part.
    if (stop && *stop == L'\0' && ratio > 1)
        search.found.emplace_back(ratio, std::wstring(candidate));
    return TRUE;
}

} // namespace

// The window text is what assistive technology names it by.
Win32Image::Win32Image(HWND parent, int id, const ControlRow &row, const ControlKind::Image &image,
                       const Placement &placement)
    : NativeControl(create(parent, id, row, placement, L"STATIC", toUtf16(row.accessibleName), styleOf(row)), row,
                    std::nullopt, placement)
    , m_picture(image.picture)
{
    const std::wstring stored = resourceName(image.picture);
    // The picture at ratio 1 is required; the denser renditions are optional.
    if (!FindResourceW(GetModuleHandleW(nullptr), stored.c_str(), RT_BITMAP))
        throw pictureNotFound(image.picture);
    m_renditions.push_back({1, stored});
    const std::size_t dot = stored.rfind(L'.');
    // "PICTURES/TASK1.BMP" splits at its last dot into the stem "PICTURES/TASK1@" and the end
    // "X.BMP", so the name needs an extension.
    Search search{stored.substr(0, dot) + L'@', L"X" + stored.substr(dot), {}};
    EnumResourceNamesW(GetModuleHandleW(nullptr), RT_BITMAP, collect, reinterpret_cast<LONG_PTR>(&search));
    for (auto &[ratio, name] : search.found)
        m_renditions.push_back({ratio, name});
    // No bitmap is held yet, so this always sets the ratio, and loads at once if the slot was
    // created visible.
    chooseRendition(placement.dpi);
}

Win32Image::~Win32Image()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

void Win32Image::rescale(UINT dpi, HFONT font)
{
    NativeControl::rescale(dpi, font);
    chooseRendition(dpi);
}

void Win32Image::chooseRendition(UINT dpi)
{
    // Updated before the early return below, because draw() scales by it even when the bitmap
    // stays the same.
    m_screenRatio = static_cast<double>(dpi) / Density::LayoutDpi;
    std::vector<double> ratios;
    for (const Rendition &rendition : m_renditions)
        ratios.push_back(rendition.ratio);
    // Must be one of the ratios passed in, unchanged, as load() finds the rendition by exact
    // equality.
    const double chosen = renditionRatioFor(ratios, m_screenRatio);
    if (m_bitmap && chosen == m_bitmapRatio)
        return;
    m_bitmapRatio = chosen;
    if (m_bitmap) {
        DeleteObject(m_bitmap);
        // Cleared so that a load() that throws leaves no deleted handle for draw() or the
        // destructor.
        m_bitmap = nullptr;
    }
    // A hidden slot's picture is loaded when it is first shown: at start no task is drawn.
    if (isShown())
        load();
}

void Win32Image::changeVisibility(bool visible)
{
    // Loaded before the window is shown, so a failure leaves the slot hidden. Hiding keeps the
    // bitmap for the next time.
    if (visible && !m_bitmap)
        load();
    show(visible);
}

void Win32Image::load()
{
    const auto wanted = std::ranges::find(m_renditions, m_bitmapRatio, &Rendition::ratio);
    // Without LR_SHARED the handle belongs to this object, which deletes it on a change of
    // rendition and in the destructor.
    m_bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), wanted->resource.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!m_bitmap)
        throw std::runtime_error("Picture " + m_picture + " cannot be loaded");
}

void Win32Image::draw(const DRAWITEMSTRUCT &item) const
{
    const RECT &slot = item.rcItem;
    // Where the picture does not reach, the window's background shows.
    FillRect(item.hDC, &slot, GetSysColorBrush(COLOR_BTNFACE));
    if (!m_bitmap)
        return;
    BITMAP info;
    GetObjectW(m_bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(source, m_bitmap);
    const int slotWidth = slot.right - slot.left;
    const int slotHeight = slot.bottom - slot.top;
    // One ratio comes from a division and the other from text, so they are compared with a
    // tolerance. A match is copied pixel for pixel, cut to the slot.
    if (std::abs(m_screenRatio - m_bitmapRatio) < 1e-6) {
        BitBlt(item.hDC, slot.left, slot.top, std::min<int>(info.bmWidth, slotWidth),
               std::min<int>(info.bmHeight, slotHeight), source, 0, 0, SRCCOPY);
    } else {
        // Denser than any rendition: enlarged by repeated pixels, never smoothed.
        const double grow = m_screenRatio / m_bitmapRatio;
        SetStretchBltMode(item.hDC, COLORONCOLOR);
        const int width = static_cast<int>(std::lround(info.bmWidth * grow));
        const int height = static_cast<int>(std::lround(info.bmHeight * grow));
        // The enlarged picture may be bigger than the slot, and StretchBlt would paint past its
        // edges.
        IntersectClipRect(item.hDC, slot.left, slot.top, slot.right, slot.bottom);
        StretchBlt(item.hDC, slot.left, slot.top, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    // The bitmap has to leave the DC, since DeleteObject fails on one that is still selected.
    SelectObject(source, previous);
    DeleteDC(source);
}
