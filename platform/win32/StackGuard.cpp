// SPDX-License-Identifier: GPL-3.0-or-later
// The stack protector's guard and its failure, in place of the compiler's run-time library, whose
// start-up draws the guard through the cryptographic provider: that loads and sets up three
// libraries before the first window, where the system's random generator alone gives the same.
#include <windows.h>

#include <cstdint>

namespace {

// RtlGenRandom, advapi32's SystemFunction036: the generator the provider itself draws from.
using GenerateRandom = BOOLEAN(WINAPI *)(PVOID, ULONG);

std::uintptr_t clockMix()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<std::uintptr_t>(counter.QuadPart) ^ (static_cast<std::uintptr_t>(GetCurrentProcessId()) << 32)
        ^ reinterpret_cast<std::uintptr_t>(&counter);
}

} // namespace

extern "C" {

void *__stack_chk_guard = nullptr;

[[noreturn]] void __stack_chk_fail()
{
    // A smashed stack can be trusted with nothing more: the process ends at once.
    TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
    __builtin_unreachable();
}

// Before every other initialiser, which may be protected and must see one guard only; after the
// DLL search is set (SystemDllSearch.cpp), as this may load advapi32.
__attribute__((constructor(102), no_stack_protector)) static void setUpStackGuard()
{
    std::uintptr_t guard = 0;
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (!advapi)
        advapi = LoadLibraryExW(L"advapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto generate = advapi
        ? reinterpret_cast<GenerateRandom>(reinterpret_cast<void *>(GetProcAddress(advapi, "SystemFunction036")))
        : nullptr;
    if (!generate || !generate(&guard, sizeof guard) || guard == 0)
        guard ^= clockMix();
    __stack_chk_guard = reinterpret_cast<void *>(guard);
}
}
