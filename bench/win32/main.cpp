// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a start-up on Windows: a bare window of the exercise window's size and place with
// the same fourteen standard controls (classes, rectangles, captions), all in the default GUI
// font, with blank pictures and nothing behind them. It ends when it is closed.
#include <windows.h>

namespace {

struct Control {
    const wchar_t *className;
    const wchar_t *caption;
    DWORD style;
    int left, top, width, height;
};

// The floor's own copy of the rectangles and captions of window/Form1Layout.cpp: it carries none
// of our code, so that it stays the floor whatever the program does. At start no task is drawn: the
// pictures, the retry message and "Skontroluj" are hidden, as in the program.
constexpr DWORD Picture = SS_WHITERECT;
constexpr DWORD Label = SS_LEFT | SS_NOPREFIX;
constexpr DWORD Field = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD PushButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr Control Controls[] = {
    {L"STATIC", L"", Picture, 32, 24, 617, 105},
    {L"STATIC", L"", Picture, 32, 24, 617, 105},
    {L"STATIC", L"", Picture, 32, 24, 617, 105},
    {L"STATIC", L"", Picture, 32, 24, 617, 105},
    {L"STATIC", L"", Picture, 32, 24, 617, 105},
    {L"STATIC", L"o", Label | WS_VISIBLE, 316, 157, 9, 20},
    {L"STATIC", L"=", Label | WS_VISIBLE, 381, 153, 14, 29},
    {L"STATIC", L"Nesprávne, skúste znovu.", Label, 248, 200, 206, 22},
    {L"STATIC", L"Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", Label | WS_VISIBLE, 184, 360,
     360, 14},
    {L"BUTTON", L"Ďalšiu úlohu", PushButton | WS_VISIBLE, 224, 288, 273, 57},
    {L"EDIT", L"", Field | ES_READONLY | WS_VISIBLE, 272, 152, 33, 28},
    {L"EDIT", L"", Field | ES_READONLY | WS_VISIBLE, 336, 152, 33, 28},
    {L"EDIT", L"", Field | WS_VISIBLE, 400, 152, 49, 28},
    {L"BUTTON", L"Skontroluj", PushButton, 280, 240, 145, 33},
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"KolmiraFloor";
    if (!RegisterClassExW(&windowClass))
        return 1;
    // The program's frame, so that both windows have the same client area.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 192,
                                  114, 696, 415, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    HWND firstStop = nullptr;
    for (const Control &control : Controls) {
        HWND child = CreateWindowExW(0, control.className, control.caption, WS_CHILD | control.style, control.left,
                                     control.top, control.width, control.height, window, nullptr, instance, nullptr);
        SendMessageW(child, WM_SETFONT, font, FALSE);
        if (!firstStop && (control.style & WS_TABSTOP) && (control.style & WS_VISIBLE))
            firstStop = child;
    }
    // The focus starts on the first control of the Tab order, "Ďalšiu úlohu", as in the program.
    SetFocus(firstStop);
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
