// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a start-up on Windows: a bare window of the exercise window's size and place, with
// its icon and the same fourteen standard controls (classes, rectangles, captions, faces), blank
// pictures and nothing behind them. It ends when it is closed.
#include <windows.h>

namespace {

struct Face {
    const wchar_t *name;
    int height; // of a character, in pixels
    BYTE charset;
    bool bold;
};

struct Control {
    const wchar_t *className;
    const wchar_t *caption;
    DWORD style;
    int left, top, width, height;
    const Face *face;
};

// The floor's own copy of the rectangles, captions and faces of window/Form1Layout.cpp: it carries
// none of our code, so that it stays the floor whatever the program does. Every program that shows
// these controls loads these faces. At start no task is drawn: the pictures, the retry message and
// "Skontroluj" are hidden, as in the program.
constexpr Face WindowFace{L"MS Sans Serif", 16, DEFAULT_CHARSET, false};
constexpr Face EqualsFace{L"MS Sans Serif", 23, DEFAULT_CHARSET, false};
constexpr Face RetryFace{L"Times New Roman", 19, EASTEUROPE_CHARSET, true};
constexpr Face CreditsFace{L"Times New Roman", 11, EASTEUROPE_CHARSET, false};
constexpr Face ButtonFace{L"Times New Roman", 16, EASTEUROPE_CHARSET, false};
constexpr DWORD Picture = SS_WHITERECT;
constexpr DWORD Label = SS_LEFT | SS_NOPREFIX;
constexpr DWORD Field = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD PushButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr Control Controls[] = {
    {L"STATIC", L"", Picture, 32, 24, 617, 105, &WindowFace},
    {L"STATIC", L"", Picture, 32, 24, 617, 105, &WindowFace},
    {L"STATIC", L"", Picture, 32, 24, 617, 105, &WindowFace},
    {L"STATIC", L"", Picture, 32, 24, 617, 105, &WindowFace},
    {L"STATIC", L"", Picture, 32, 24, 617, 105, &WindowFace},
    {L"STATIC", L"o", Label | WS_VISIBLE, 316, 157, 9, 20, &WindowFace},
    {L"STATIC", L"=", Label | WS_VISIBLE, 381, 153, 14, 29, &EqualsFace},
    {L"STATIC", L"Nesprávne, skúste znovu.", Label, 248, 200, 206, 22, &RetryFace},
    {L"STATIC", L"Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", Label | WS_VISIBLE, 184, 360,
     360, 14, &CreditsFace},
    {L"BUTTON", L"Ďalšiu úlohu", PushButton | WS_VISIBLE, 224, 288, 273, 57, &ButtonFace},
    {L"EDIT", L"", Field | ES_READONLY | WS_VISIBLE, 272, 152, 33, 28, &WindowFace},
    {L"EDIT", L"", Field | ES_READONLY | WS_VISIBLE, 336, 152, 33, 28, &WindowFace},
    {L"EDIT", L"", Field | WS_VISIBLE, 400, 152, 49, 28, &WindowFace},
    {L"BUTTON", L"Skontroluj", PushButton, 280, 240, 145, 33, &ButtonFace},
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// One font for each face, made when first asked for.
HFONT fontOf(const Face *face)
{
    static const Face *faces[8];
    static HFONT fonts[8];
    int i = 0;
    for (; i < 8 && faces[i]; ++i) {
        if (faces[i] == face)
            return fonts[i];
    }
    faces[i] = face;
    fonts[i] =
        CreateFontW(-face->height, 0, 0, 0, face->bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, face->charset,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face->name);
    return fonts[i];
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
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
    HWND firstStop = nullptr;
    for (const Control &control : Controls) {
        HWND child = CreateWindowExW(0, control.className, control.caption, WS_CHILD | control.style, control.left,
                                     control.top, control.width, control.height, window, nullptr, instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control.face)), FALSE);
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
