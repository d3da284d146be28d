// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/TaskbarEntry.h"

#include "platform/win32/AccessibleAnnotation.h"

// The entry's window procedure: what it passes on to the main window, and what it answers the
// task bar and the compositor.
namespace {

constexpr UINT ForwardActivation = WM_APP + 1;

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
            keepThePicture();
        }
        return 0;
    case WM_GETOBJECT: AccessibleAnnotation::publishAll(); break;
    case WM_DWMSENDICONICTHUMBNAIL: sendThumbnail(HIWORD(lParam), LOWORD(lParam)); return 0;
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP: sendPreview(); return 0;
    default: break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}
