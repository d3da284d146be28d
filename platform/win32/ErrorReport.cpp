// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/win32/Density.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

constexpr int TextWidth = 480; // px at 96 dpi: what a box's text comfortably takes in one line
constexpr int BoxTextId = 0xffff;

// The height `message` takes broken into lines `width` wide in the text's font.
int heightOf(HDC dc, const std::wstring &message, int width)
{
    RECT needed{0, 0, width, 0};
    DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
    return needed.bottom;
}

// A message taller than the screen keeps its beginning and its end, where the sentence says what
// is wrong, around " … ": the longest such text that fits. The middle cut out is of the pupil's
// own answer, which the answer field still holds in full.
std::wstring shortenedToFit(HDC dc, const std::wstring &message, int width, int height)
{
    const auto around = [&message](std::size_t kept) {
        // Never half a character: a pair of UTF-16 units stays whole or goes.
        std::size_t head = kept / 2;
        std::size_t tail = message.size() - (kept - head);
        if (head > 0 && IS_HIGH_SURROGATE(message[head - 1]))
            --head;
        if (tail < message.size() && IS_LOW_SURROGATE(message[tail]))
            ++tail;
        return message.substr(0, head) + L" \u2026 " + message.substr(tail);
    };
    std::size_t fits = 0;
    std::size_t tooLong = message.size();
    while (tooLong - fits > 1) {
        const std::size_t kept = fits + (tooLong - fits) / 2;
        if (heightOf(dc, around(kept), width) <= height)
            fits = kept;
        else
            tooLong = kept;
    }
    return around(fits);
}

// The system's box lays a message out one word to a line, and a run of digits far wider than the
// screen (a pasted answer) stretches the box past both edges, with its title, icon and text cut
// off. Such a box is laid out again: the text broken anywhere in a bounded width, the box as tall
// as that needs but no taller than the screen allows (the text shortened in its middle where it
// would be taller), and kept on the screen.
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
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const int frameHeight = frame.bottom - frame.top;
    const int okHeight = okPlace.bottom - okPlace.top;
    const int tallest =
        std::max(1, static_cast<int>(areaHeight - frameHeight - textPlace.top - gap - okHeight - below));

    HDC dc = GetDC(text);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    int height = heightOf(dc, message, width);
    if (height > tallest) {
        message = shortenedToFit(dc, message, width, tallest);
        height = heightOf(dc, message, width);
        SetWindowTextW(text, message.c_str());
    }
    SelectObject(dc, previous);
    ReleaseDC(text, dc);
    height = std::clamp(height, 1, tallest);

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

// Owned by no window: at start-up there is none to return to.
void ErrorReport::showStartupFailure(const std::string &message)
{
    MessageBoxW(nullptr, toUtf16(message).c_str(), toUtf16(startupFailureTitle).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
