// SPDX-License-Identifier: GPL-3.0-or-later
// Where the DLLs of the process come from: the system folder only. Without this a DLL that the
// program or a system DLL loads by name is looked for in the program's folder first, a Downloads
// folder for a program just fetched, and then in the working folder. It is the process's first
// act, before the stack guard, the run-time's initialisers and the first window, so that it holds
// for every load after the system's own loading of the program's imports.
#include "platform/win32/SystemFunction.h"

namespace {

// Looked up: a Windows 7 without its update KB2533623 lacks the function, and still starts.
using SetDirectories = BOOL(WINAPI *)(DWORD);

} // namespace

// Before every other initialiser; not protected, as it runs before the stack guard is drawn.
__attribute__((constructor(101), no_stack_protector)) static void loadOnlyFromTheSystemFolder()
{
    if (const auto set = systemFunction<SetDirectories>(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories"))
        set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}
