// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/TaskbarEntry.h"

#include "platform/win32/AccessibleAnnotation.h"
#include "platform/win32/MainIcon.h"
#include "platform/win32/SystemFunction.h"
#include "platform/win32/Utf16.h"

#include <dwmapi.h>

#include <algorithm>

namespace {

const wchar_t EntryClass[] = L"KolmiraApplication";
constexpr UINT ForwardActivation = WM_APP + 1;
constexpr UINT AfterTheFirstFrame = WM_APP + 2;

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

struct OwnedBy {
    HWND owner;
    HWND found;
};

BOOL CALLBACK findEnabledPopup(HWND window, LPARAM param)
{
    auto &search = *reinterpret_cast<OwnedBy *>(param);
    if (GetWindow(window, GW_OWNER) != search.owner || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    search.found = window;
    return FALSE;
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

// The main window, or the box open over it, which has the main window disabled.
HWND TaskbarEntry::activeTarget() const
{
    if (IsWindowEnabled(m_main))
        return m_main;
    OwnedBy search{m_main, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findEnabledPopup, reinterpret_cast<LPARAM>(&search));
    return search.found ? search.found : m_main;
}

void TaskbarEntry::forwardActivation()
{
    if (!m_main || !IsWindow(m_main) || IsIconic(m_window) || GetActiveWindow() != m_window)
        return;
    HWND target = activeTarget();
    SetActiveWindow(target);
    SetForegroundWindow(target);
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

LRESULT CALLBACK TaskbarEntry::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *made = static_cast<TaskbarEntry *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        made->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
    }
    auto *self = reinterpret_cast<TaskbarEntry *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || self->m_window != window)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT TaskbarEntry::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO *>(lParam)->ptMinTrackSize = {0, 0}; return 0;
    case WM_ACTIVATE:
        // Clicked on the task bar or chosen with Alt+Tab: the main window takes it, once the
        // system has finished activating this one.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            PostMessageW(m_window, ForwardActivation, 0, 0);
        return 0;
    case ForwardActivation: forwardActivation(); return 0;
    case AfterTheFirstFrame: askForThePicture(); return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xfff0) {
        case SC_MINIMIZE: takeSnapshot(); break;
        case SC_MAXIMIZE:
        case SC_SIZE:
        case SC_MOVE: return 0;
        default: break;
        }
        break;
    case WM_SIZE:
        // The main window goes with the entry and comes back with it, however the entry was
        // minimised or restored: the system hides only the owned pop-ups itself.
        if (wParam == SIZE_MINIMIZED && m_main && IsWindowVisible(m_main)) {
            // Left first, so that it keeps its focus for its return.
            if (GetActiveWindow() == m_main)
                SetActiveWindow(m_window);
            ShowWindow(m_main, SW_HIDE);
            m_mainHidden = true;
        } else if (wParam != SIZE_MINIMIZED && m_mainHidden) {
            m_mainHidden = false;
            if (m_main && IsWindow(m_main))
                ShowWindow(m_main, SW_SHOWNA);
            // Restored while active, the entry has no activation to pass on: it passes this.
            PostMessageW(m_window, ForwardActivation, 0, 0);
        }
        break;
    case WM_CLOSE:
        // Closed on the task bar: the main window closes, unless a box is open over it.
        if (m_main && IsWindow(m_main)) {
            if (IsWindowEnabled(m_main))
                PostMessageW(m_main, WM_CLOSE, 0, 0);
            else
                SetForegroundWindow(activeTarget());
        }
        return 0;
    case WM_ACTIVATEAPP:
        // The pupil leaves the program: the task bar's picture of it is the one it had then.
        if (!wParam) {
            takeSnapshot();
            if (const Compositor &dwm = compositor(); dwm.invalidate)
                dwm.invalidate(m_window);
        }
        return 0;
    case WM_GETOBJECT: AccessibleAnnotation::publishAll(); break;
    case WM_DWMSENDICONICTHUMBNAIL: sendThumbnail(HIWORD(lParam), LOWORD(lParam)); return 0;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP: sendPreview(); return 0;
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
