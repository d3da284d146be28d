// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/win32/Utf16.h"

#include <windows.h>

void ErrorReport::show(const std::string &title, const std::string &message)
{
    // The box is owned by the active window, which it disables while it is open; the system
    // activates that window again afterwards, and the focus goes back where it was.
    HWND owner = GetActiveWindow();
    HWND focus = GetFocus();
    MessageBoxW(owner, toUtf16(message).c_str(), toUtf16(title).c_str(),
                MB_OK | MB_ICONERROR | (owner ? 0 : MB_TASKMODAL));
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    if (focus && IsWindow(focus) && IsWindowVisible(focus))
        SetFocus(focus);
}
