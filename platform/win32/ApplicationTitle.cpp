// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/ApplicationTitle.h"

#include "platform/ApplicationTitle.h"
#include "platform/win32/Utf16.h"

#include <windows.h>

namespace {

std::string lowerCase(std::string_view text)
{
    std::wstring wide = toUtf16(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return toUtf8(wide);
}

std::wstring programPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that was cut short returns the full buffer size, so only a smaller length is
        // complete: 260 in a buffer of 260 means another try with 520. A failure returns 0 and
        // ends the loop with an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

std::string applicationTitleOfThisProgram()
{
    const std::wstring path = programPath();
    const std::size_t slash = path.rfind(L'\\');
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    return applicationTitleFromFileName(toUtf8(name), lowerCase);
}
