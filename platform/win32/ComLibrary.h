// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

// COM, from ole32 loaded from the system folder on first use: only the accessibility services use
// it, once a screen reader asks, and the first frame need not wait for ole32 and the libraries it
// brings (combase, rpcrt4). Each function fails as COM does where ole32 cannot be had.
class ComLibrary {
public:
    static HRESULT initialize(DWORD model);
    static void uninitialize();
    static HRESULT createInstance(REFCLSID kind, DWORD context, REFIID wanted, void **made);
};
