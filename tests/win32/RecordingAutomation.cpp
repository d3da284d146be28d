// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the system's UI Automation core, for the accessibility test under Wine, whose
// own raises no notifications: it says a client is listening, and writes each notification a
// program raises as one line of the file that KOLMIRA_NOTIFICATIONS names, in UTF-8:
//     window <tab> kind <tab> processing <tab> activity <tab> text
// The window is the one whose host provider raised it, as a number. Tabs and line breaks in the
// texts are written as \t and \n, a backslash as \\.
#include <windows.h>

#include <cstdio>

// A window's host provider: the table of IRawElementProviderSimple, of which only IUnknown's
// part does anything.
struct Provider {
    const void *const *table;
    LONG references;
    HWND window;
};

namespace {

HRESULT WINAPI queryInterface(Provider *, REFIID, void **object)
{
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG WINAPI addReference(Provider *provider)
{
    return static_cast<ULONG>(InterlockedIncrement(&provider->references));
}

ULONG WINAPI release(Provider *provider)
{
    const LONG left = InterlockedDecrement(&provider->references);
    if (left == 0)
        HeapFree(GetProcessHeap(), 0, provider);
    return static_cast<ULONG>(left);
}

HRESULT WINAPI notImplemented(Provider *)
{
    return E_NOTIMPL;
}

const void *const providerTable[] = {
    reinterpret_cast<const void *>(queryInterface),
    reinterpret_cast<const void *>(addReference),
    reinterpret_cast<const void *>(release),
    // get_ProviderOptions, GetPatternProvider, GetPropertyValue, get_HostRawElementProvider
    reinterpret_cast<const void *>(notImplemented),
    reinterpret_cast<const void *>(notImplemented),
    reinterpret_cast<const void *>(notImplemented),
    reinterpret_cast<const void *>(notImplemented),
};

void writeText(std::FILE *file, const WCHAR *text)
{
    if (!text)
        return;
    for (; *text; ++text) {
        if (*text == L'\\' || *text == L'\t' || *text == L'\n') {
            std::fputs(*text == L'\\' ? "\\\\" : *text == L'\t' ? "\\t" : "\\n", file);
            continue;
        }
        // A character and, where it is the first half of a pair, the second with it.
        const int units = IS_HIGH_SURROGATE(text[0]) && IS_LOW_SURROGATE(text[1]) ? 2 : 1;
        char bytes[8];
        const int written = WideCharToMultiByte(CP_UTF8, 0, text, units, bytes, sizeof bytes, nullptr, nullptr);
        std::fwrite(bytes, 1, static_cast<size_t>(written), file);
        text += units - 1;
    }
}

} // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, Provider **provider)
{
    if (!provider)
        return E_INVALIDARG;
    *provider = static_cast<Provider *>(HeapAlloc(GetProcessHeap(), 0, sizeof(Provider)));
    if (!*provider)
        return E_OUTOFMEMORY;
    **provider = {providerTable, 1, window};
    return S_OK;
}

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(Provider *provider, int kind, int processing, WCHAR *text, WCHAR *activity)
{
    WCHAR path[MAX_PATH];
    if (!provider || !GetEnvironmentVariableW(L"KOLMIRA_NOTIFICATIONS", path, MAX_PATH))
        return E_FAIL;
    std::FILE *file = _wfopen(path, L"ab");
    if (!file)
        return E_FAIL;
    std::fprintf(file, "%llu\t%d\t%d\t", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(provider->window)),
                 kind, processing);
    writeText(file, activity);
    std::fputc('\t', file);
    writeText(file, text);
    std::fputc('\n', file);
    std::fclose(file);
    return S_OK;
}
}
