// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/MainIcon.h"

// Loads the icon from the program's own module, square with the system metric's width as side.
HICON mainIcon(bool small)
{
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}
