// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// A function of a system library, looked up at run time so that a Windows without it still starts:
// nullptr where the library or the function is missing.
template <class Function>
Function systemFunction(HMODULE library, const char *name)
{
    if (!library)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}
