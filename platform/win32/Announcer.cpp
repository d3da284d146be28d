// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Announcer.h"

#include "platform/win32/Utf16.h"

#include <uiautomationcore.h>

namespace {

// From the system's UI Automation headers, which this compiler's do not have yet.
constexpr int NotificationKindActionCompleted = 2;
constexpr int NotificationProcessingImportantAll = 0;

using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);
using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI *)();

struct Automation {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raise = nullptr;
    ClientsAreListening listening = nullptr;
};

template <class Function>
Function entry(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// Loaded at the first announcement, from the system folder only.
const Automation &automation()
{
    static const Automation found = [] {
        Automation functions;
        HMODULE module = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return functions;
        functions.hostProvider = entry<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
        functions.raise = entry<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
        functions.listening = entry<ClientsAreListening>(module, "UiaClientsAreListening");
        return functions;
    }();
    return found;
}

} // namespace

void Announcer::announce(const std::string &message)
{
    const Automation &uia = automation();
    if (!m_window || !uia.hostProvider || !uia.raise || (uia.listening && !uia.listening()))
        return;
    IRawElementProviderSimple *provider = nullptr;
    if (FAILED(uia.hostProvider(m_window, &provider)) || !provider)
        return;
    BSTR text = SysAllocString(toUtf16(message).c_str());
    BSTR activity = SysAllocString(L"Kolmira");
    uia.raise(provider, NotificationKindActionCompleted, NotificationProcessingImportantAll, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
}
