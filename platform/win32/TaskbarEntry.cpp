// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/TaskbarEntry.h"

#include "platform/win32/MainIcon.h"
#include "platform/win32/SystemFunction.h"
#include "platform/win32/Utf16.h"

#include <dwmapi.h>

#include <algorithm>

namespace {

const wchar_t EntryClass[] = L"KolmiraApplication";

using SetAttribute = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);
using SetThumbnail = HRESULT(WINAPI *)(HWND, HBITMAP, DWORD);
using SetPreview = HRESULT(WINAPI *)(HWND, HBITMAP, POINT *, DWORD);
using Invalidate = HRESULT(WINAPI *)(HWND);

// The compositor's functions, where the system has them: without them the entry shows its icon.
struct Compositor {
    SetAttribute setAttribute = nullptr;
    SetThumbnail setThumbnail = nullptr;
    SetPreview setPreview = nullptr;
    Invalidate invalidate = nullptr;
};

const Compositor &compositor()
{
    static const Compositor found = [] {
        Compositor functions;
        HMODULE module = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return functions;
        functions.setAttribute = systemFunction<SetAttribute>(module, "DwmSetWindowAttribute");
        functions.setThumbnail = systemFunction<SetThumbnail>(module, "DwmSetIconicThumbnail");
        functions.setPreview = systemFunction<SetPreview>(module, "DwmSetIconicLivePreviewBitmap");
        functions.invalidate = systemFunction<Invalidate>(module, "DwmInvalidateIconicBitmaps");
        return functions;
    }();
    return found;
}

void registerClass(WNDPROC procedure)
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = EntryClass;
    windowClass.hIcon = mainIcon(false);
    windowClass.hIconSm = mainIcon(true);
    registered = RegisterClassExW(&windowClass) != 0;
}

// A 32-bit top-down picture, opaque: the compositor takes the alpha channel as it stands.
HBITMAP makeBitmap(int width, int height, DWORD **pixels)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = static_cast<DWORD *>(bits);
    return bitmap;
}

void makeOpaque(DWORD *pixels, int width, int height)
{
    GdiFlush();
    std::for_each(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height,
                  [](DWORD &pixel) { pixel |= 0xff000000u; });
}

} // namespace

TaskbarEntry::TaskbarEntry(const std::string &title)
{
    registerClass(&windowProcedure);
    // Never seen: no size, and a frame only so that the task bar gives it its menu.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    m_window = CreateWindowExW(0, EntryClass, toUtf16(title).c_str(), style, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), this);
    if (!m_window)
        return;
    // Set on the window too, where the task bar and the switcher ask first.
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(mainIcon(false)));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(mainIcon(true)));
    if (HMENU menu = GetSystemMenu(m_window, FALSE)) {
        DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
        DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    }
}

// The entry's own picture would be empty: the compositor asks it for the main window's. Set once
// the main window has drawn its first frame, which needs neither the compositor's library nor
// its answers.
void TaskbarEntry::askForThePicture()
{
    if (const Compositor &dwm = compositor(); dwm.setAttribute) {
        const BOOL on = TRUE;
        dwm.setAttribute(m_window, DWMWA_FORCE_ICONIC_REPRESENTATION, &on, sizeof on);
        dwm.setAttribute(m_window, DWMWA_HAS_ICONIC_BITMAP, &on, sizeof on);
    }
}

TaskbarEntry::~TaskbarEntry()
{
    if (m_window && IsWindow(m_window)) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_snapshot)
        DeleteObject(m_snapshot);
}

void TaskbarEntry::showFor(HWND mainWindow, bool minimised)
{
    m_main = mainWindow;
    if (!m_window)
        return;
    // At the main window's corner, which is always above it: a minimised main window shrinks
    // from there, and a desktop that frames even this window hides the frame behind it.
    RECT place;
    GetWindowRect(mainWindow, &place);
    SetWindowPos(m_window, nullptr, place.left, place.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    if (minimised)
        ShowWindow(m_window, SW_SHOWMINNOACTIVE);
    // Handled once the message loop runs, after the main window's first frame.
    PostMessageW(m_window, AfterTheFirstFrame, 0, 0);
}

void TaskbarEntry::takeSnapshot()
{
    if (!m_main || !IsWindowVisible(m_main) || IsIconic(m_window))
        return;
    RECT place;
    GetWindowRect(m_main, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    DWORD *pixels = nullptr;
    HBITMAP bitmap = width > 0 && height > 0 ? makeBitmap(width, height, &pixels) : nullptr;
    if (!bitmap)
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    // The composed picture where the system can give it, the window's own painting elsewhere.
    constexpr UINT RenderFullContent = 2;
    if (!PrintWindow(m_main, dc, RenderFullContent))
        PrintWindow(m_main, dc, 0);
    SelectObject(dc, previous);
    DeleteDC(dc);
    makeOpaque(pixels, width, height);
    if (m_snapshot)
        DeleteObject(m_snapshot);
    m_snapshot = bitmap;
    m_snapshotSize = {width, height};
}

void TaskbarEntry::sendThumbnail(int width, int height)
{
    const Compositor &dwm = compositor();
    takeSnapshot();
    if (!dwm.setThumbnail || !m_snapshot || width <= 0 || height <= 0)
        return;
    // As large as the compositor allows, in the main window's proportions.
    const double scale =
        std::min(static_cast<double>(width) / m_snapshotSize.cx, static_cast<double>(height) / m_snapshotSize.cy);
    const int thumbWidth = std::max(1, static_cast<int>(m_snapshotSize.cx * scale));
    const int thumbHeight = std::max(1, static_cast<int>(m_snapshotSize.cy * scale));
    DWORD *pixels = nullptr;
    HBITMAP thumbnail = makeBitmap(thumbWidth, thumbHeight, &pixels);
    if (!thumbnail)
        return;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ fromPrevious = SelectObject(from, m_snapshot);
    HGDIOBJ toPrevious = SelectObject(to, thumbnail);
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    StretchBlt(to, 0, 0, thumbWidth, thumbHeight, from, 0, 0, m_snapshotSize.cx, m_snapshotSize.cy, SRCCOPY);
    SelectObject(from, fromPrevious);
    SelectObject(to, toPrevious);
    DeleteDC(from);
    DeleteDC(to);
    makeOpaque(pixels, thumbWidth, thumbHeight);
    dwm.setThumbnail(m_window, thumbnail, 0);
    DeleteObject(thumbnail);
}

// The peek shows the main window where it is.
void TaskbarEntry::sendPreview()
{
    const Compositor &dwm = compositor();
    if (!dwm.setPreview || !m_main || !IsWindowVisible(m_main))
        return;
    takeSnapshot();
    if (!m_snapshot)
        return;
    RECT main, own;
    GetWindowRect(m_main, &main);
    GetWindowRect(m_window, &own);
    POINT offset{main.left - own.left, main.top - own.top};
    dwm.setPreview(m_window, m_snapshot, &offset, 0);
}

void TaskbarEntry::keepThePicture()
{
    takeSnapshot();
    if (const Compositor &dwm = compositor(); dwm.invalidate)
        dwm.invalidate(m_window);
}
