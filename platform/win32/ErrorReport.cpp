// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/win32/Density.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr int TextWidth = 480; // px at 96 dpi: what a box's text comfortably takes in one line
constexpr int BoxTextId = 0xffff;

// The system's box lays a message out one word to a line, and a run of digits far wider than the
// screen (a pasted answer) stretches the box past both edges, with its title, icon and text cut
// off. Such a box is laid out again: the text broken anywhere in a bounded width, the box as tall
// as that needs but no taller than the screen allows, and kept on the screen.
void fitOnScreen(HWND box)
{
    HWND text = GetDlgItem(box, BoxTextId);
    HWND ok = GetDlgItem(box, IDOK);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!text || !ok || !GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT area = monitor.rcWork;
    RECT outer;
    GetWindowRect(box, &outer);
    if (outer.left >= area.left && outer.right <= area.right && outer.top >= area.top && outer.bottom <= area.bottom)
        return;

    const auto place = [box](HWND child) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT *>(&rect), 2);
        return rect;
    };
    RECT client;
    GetClientRect(box, &client);
    const RECT textPlace = place(text);
    const RECT okPlace = place(ok);
    const int gap = okPlace.top - textPlace.bottom;
    const int below = client.bottom - okPlace.bottom;
    const int margin = std::max(0L, client.right - textPlace.right);
    const UINT dpi = Density::of(box);
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    const int width = std::min(Density::scaled(TextWidth, dpi), areaWidth / 2);

    const int length = GetWindowTextLengthW(text);
    std::wstring message(static_cast<std::size_t>(length) + 1, L'\0');
    message.resize(static_cast<std::size_t>(GetWindowTextW(text, message.data(), length + 1)));
    HDC dc = GetDC(text);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, previous);
    ReleaseDC(text, dc);

    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const int frameHeight = frame.bottom - frame.top;
    const int okHeight = okPlace.bottom - okPlace.top;
    const int tallest = areaHeight - frameHeight - textPlace.top - gap - okHeight - below;
    const int height = std::clamp(static_cast<int>(needed.bottom), 1, std::max(1, tallest));

    // The static breaks a word too long for a line, as an edit field does.
    SetWindowLongW(text, GWL_STYLE, GetWindowLongW(text, GWL_STYLE) | SS_EDITCONTROL);
    SetWindowPos(text, nullptr, textPlace.left, textPlace.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    const int clientWidth = textPlace.left + width + margin;
    const int okLeft = (clientWidth - (okPlace.right - okPlace.left)) / 2;
    const int okTop = textPlace.top + height + gap;
    SetWindowPos(ok, nullptr, okLeft, okTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int boxWidth = clientWidth + frame.right - frame.left;
    const int boxHeight = okTop + okHeight + below + frameHeight;
    const int left = area.left + (areaWidth - boxWidth) / 2;
    const int top = area.top + std::max(0, (areaHeight - boxHeight) / 2);
    SetWindowPos(box, nullptr, left, top, boxWidth, boxHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

HHOOK boxHook = nullptr;

// Sees the box once it has laid itself out, before it shows.
LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *message = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && message->message == WM_INITDIALOG) {
        wchar_t name[16] = {};
        GetClassNameW(message->hwnd, name, 16);
        if (std::wstring_view(name) == L"#32770")
            fitOnScreen(message->hwnd);
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

} // namespace

void ErrorReport::show(const std::string &title, const std::string &message)
{
    // The box is owned by the active window, which it disables while it is open; the system
    // activates that window again afterwards, and the focus goes back where it was.
    HWND owner = GetActiveWindow();
    HWND focus = GetFocus();
    boxHook = SetWindowsHookExW(WH_CALLWNDPROCRET, watchBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, toUtf16(message).c_str(), toUtf16(title).c_str(),
                MB_OK | MB_ICONERROR | (owner ? 0 : MB_TASKMODAL));
    if (boxHook) {
        UnhookWindowsHookEx(boxHook);
        boxHook = nullptr;
    }
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    if (focus && IsWindow(focus) && IsWindowVisible(focus))
        SetFocus(focus);
}
