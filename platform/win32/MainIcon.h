// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// The program's icon, the resource MAINICON, at the system's icon size or its small size. Shared
// with the system: never destroyed.
HICON mainIcon(bool small);
