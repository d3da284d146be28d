// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/Utf16.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace {

// Converts text between UTF-8 and UTF-16, calling the Windows conversion function twice: once to
// measure the result, once to fill a string of that size. Text longer than INT_MAX units, which
// the functions' int length cannot express, throws std::length_error instead of being cut short.
int checkedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX))
        throw std::length_error("The text is too long");
    return static_cast<int>(size);
}

} // namespace

std::wstring toUtf16(std::string_view text)
{
    // The conversion functions treat a length of 0 as an error, so empty text never reaches them.
    if (text.empty())
        return std::wstring();
    const int length = checkedLength(text.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), wide);
    return result;
}

std::string toUtf8(std::wstring_view text)
{
    if (text.empty())
        return std::string();
    const int length = checkedLength(text.size());
    const int narrow = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(narrow), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), narrow, nullptr, nullptr);
    return result;
}
