// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Announcer.h"

#include "platform/win32/ComLibrary.h"
#include "platform/win32/SystemFunction.h"
#include "platform/win32/Utf16.h"

#include <objbase.h>
#include <uiautomationcore.h>

namespace {

// From the system's UI Automation headers, which this compiler's do not have yet.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingImportantAll = 0;

using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI *)();
using AllocateString = BSTR(WINAPI *)(const OLECHAR *);
using FreeString = void(WINAPI *)(BSTR);

// The functions announce calls, found by name at run time. A null member is one that was not
// found; announce can do without listening but gives up if another is missing.
struct Automation {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raise = nullptr;
    ClientsAreListening listening = nullptr;
    AllocateString allocate = nullptr;
    FreeString free = nullptr;
};

// Loaded at the first announcement, from the system folder only, the strings' library with them:
// none of it is needed before.
const Automation &automation()
{
    // The lambda runs once and its result is kept, failure included: a library that did not load
    // is not tried again. The modules are not freed, so the pointers stay valid.
    static const Automation found = [] {
        Automation functions;
        HMODULE module = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        HMODULE strings = module ? LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) : nullptr;
        // Null if either library failed to load, since the second is tried only after the first.
        // All members then stay null and announce does nothing.
        if (!strings)
            return functions;
        functions.hostProvider = systemFunction<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
        functions.raise = systemFunction<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
        functions.listening = systemFunction<ClientsAreListening>(module, "UiaClientsAreListening");
        functions.allocate = systemFunction<AllocateString>(strings, "SysAllocString");
        functions.free = systemFunction<FreeString>(strings, "SysFreeString");
        return functions;
    }();
    return found;
}

} // namespace

Announcer::~Announcer()
{
    // Balances the one successful initialize that announce records, however many messages were
    // spoken.
    if (m_comStarted)
        ComLibrary::uninitialize();
}

void Announcer::announce(const std::string &message)
{
    const Automation &uia = automation();
    // Where listening was found and reports no client, this returns before COM is started or a
    // provider made. Where it was not found, the notification is raised regardless.
    if (!m_window || !uia.hostProvider || !uia.raise || !uia.allocate || !uia.free
        || (uia.listening && !uia.listening()))
        return;
    // UI Automation's providers are COM objects, used from this one thread.
    if (!m_comStarted)
        m_comStarted = SUCCEEDED(ComLibrary::initialize(COINIT_APARTMENTTHREADED));
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(uia.hostProvider(m_window, &provider)) || !provider)
        return;
    BSTR text = uia.allocate(toUtf16(message).c_str());
    BSTR activity = uia.allocate(L"Kolmira");
    // The result is not looked at: an announcement that fails is simply not heard.
    uia.raise(provider, NotificationKindActionCompleted, NotificationProcessingImportantAll, text, activity);
    // Both strings were allocated here and stay this function's to free after the call, as does
    // its reference to the provider.
    uia.free(activity);
    uia.free(text);
    provider->Release();
}
