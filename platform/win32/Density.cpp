// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Density.h"

#include "platform/win32/SystemFunction.h"

namespace {

// The library that is loaded already, or the system folder's.
HMODULE systemLibrary(const wchar_t *library)
{
    // A module found here gains no reference, and one loaded here is kept for the life of the
    // process.
    HMODULE module = GetModuleHandleW(library);
    return module ? module : LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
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
    const auto context = systemFunction<ThreadContext>(systemLibrary(L"user32.dll"), "GetThreadDpiAwarenessContext");
    const auto awareness =
        systemFunction<AwarenessOf>(systemLibrary(L"user32.dll"), "GetAwarenessFromDpiAwarenessContext");
    // Where either function is missing the answer is no, and becomeAware() tries its own ways.
    return context && awareness && awareness(context()) == PerMonitor;
}

} // namespace

void Density::becomeAware()
{
    if (alreadyAware())
        return;
    // Newest way first. A function that is missing or refuses leads on to the next, so an older
    // system ends with the best it has.
    if (auto set = systemFunction<SetContext>(systemLibrary(L"user32.dll"), "SetProcessDpiAwarenessContext");
        set && set(PerMonitorV2))
        return;
    // This one returns an HRESULT, where zero is success, unlike the BOOL of the other two.
    if (auto set = systemFunction<SetAwareness>(systemLibrary(L"shcore.dll"), "SetProcessDpiAwareness");
        set && set(PerMonitor) >= 0)
        return;
    if (auto set = systemFunction<SetAware>(systemLibrary(L"user32.dll"), "SetProcessDPIAware"))
        set();
}

UINT Density::of(HWND window)
{
    static const auto forWindow = systemFunction<DpiForWindow>(systemLibrary(L"user32.dll"), "GetDpiForWindow");
    if (window && forWindow) {
        // Zero means the window handle was not valid, and the screen's density is used instead.
        if (const UINT dpi = forWindow(window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Never zero, because scaled() multiplies by this: a length of 10 is 15 at 144 dpi, but would
    // vanish at 0.
    return dpi > 0 ? static_cast<UINT>(dpi) : LayoutDpi;
}
