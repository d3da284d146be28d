// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The one place where texts cross between the layer's UTF-8 and the Windows API's UTF-16. Every
// text goes to the wide functions, so Slovak letters show right whatever the system's code page.
std::wstring toUtf16(std::string_view text);
std::string toUtf8(std::wstring_view text);
