// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Density.h"

namespace {

template <class Function>
Function systemFunction(const wchar_t *library, const char *name)
{
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

using SetContext = BOOL(WINAPI *)(HANDLE);
using SetAwareness = HRESULT(WINAPI *)(int);
using SetAware = BOOL(WINAPI *)();
using DpiForWindow = UINT(WINAPI *)(HWND);
using ThreadContext = HANDLE(WINAPI *)();
using AwarenessOf = int(WINAPI *)(HANDLE);

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and PROCESS_PER_MONITOR_DPI_AWARE.
const HANDLE PerMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
constexpr int PerMonitor = 2;

// Aware of each monitor's density already, as Wine makes every process: asking again fails, and
// the older ways would load a library for nothing.
bool alreadyAware()
{
    const auto context = systemFunction<ThreadContext>(L"user32.dll", "GetThreadDpiAwarenessContext");
    const auto awareness = systemFunction<AwarenessOf>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
    return context && awareness && awareness(context()) == PerMonitor;
}

} // namespace

void Density::becomeAware()
{
    if (alreadyAware())
        return;
    if (auto set = systemFunction<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext"); set && set(PerMonitorV2))
        return;
    if (auto set = systemFunction<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness"); set && set(PerMonitor) >= 0)
        return;
    if (auto set = systemFunction<SetAware>(L"user32.dll", "SetProcessDPIAware"))
        set();
}

UINT Density::of(HWND window)
{
    static const auto forWindow = systemFunction<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (window && forWindow) {
        if (const UINT dpi = forWindow(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : LayoutDpi;
}
