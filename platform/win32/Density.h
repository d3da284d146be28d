// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// Per-monitor pixel density, with what each Windows version offers, found at run time so that
// older systems still start.
namespace Density {

constexpr UINT LayoutDpi = 96;

// Makes the process aware of each monitor's density (per-monitor v2 where the system has it,
// then per-monitor, then the system's density). Called before any window is made.
void becomeAware();

// The density of the monitor the window is on; of the system when `window` is null.
UINT of(HWND window);

// A length of the layout (at 96 pixels per inch) at `dpi`.
inline int scaled(int length, UINT dpi)
{
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(LayoutDpi));
}

} // namespace Density
