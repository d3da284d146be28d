// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/ComLibrary.h"

#include "platform/win32/SystemFunction.h"

#include <objbase.h>

namespace {

using Initialize = HRESULT(WINAPI *)(LPVOID, DWORD);
using Uninitialize = void(WINAPI *)();
using CreateInstance = HRESULT(WINAPI *)(REFCLSID, IUnknown *, DWORD, REFIID, LPVOID *);

// Reaches COM through functions looked up in ole32.dll at run time: the first call through a
// wrapper loads the library, and the pointers found are kept for later calls. Where a function was
// not found, initialize and createInstance return a failure code and uninitialize does nothing, so
// callers need only test the result.
struct Functions {
    Initialize initialize = nullptr;
    Uninitialize uninitialize = nullptr;
    CreateInstance createInstance = nullptr;
};

const Functions &functions()
{
    static const Functions found = [] {
        Functions com;
        HMODULE module = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        com.initialize = systemFunction<Initialize>(module, "CoInitializeEx");
        com.uninitialize = systemFunction<Uninitialize>(module, "CoUninitialize");
        com.createInstance = systemFunction<CreateInstance>(module, "CoCreateInstance");
        return com;
    }();
    return found;
}

} // namespace

HRESULT ComLibrary::initialize(DWORD model)
{
    // E_NOTIMPL is a failure code, so a caller testing SUCCEEDED records no start and owes no
    // uninitialize.
    return functions().initialize ? functions().initialize(nullptr, model) : E_NOTIMPL;
}

void ComLibrary::uninitialize()
{
    if (functions().uninitialize)
        functions().uninitialize();
}

HRESULT ComLibrary::createInstance(REFCLSID kind, DWORD context, REFIID wanted, void **made)
{
    *made = nullptr;
    return functions().createInstance ? functions().createInstance(kind, nullptr, context, wanted, made)
                                      : REGDB_E_CLASSNOTREG;
}
