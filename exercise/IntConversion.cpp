// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/IntConversion.h"

#include <charconv>
#include <system_error>

std::int32_t StrToInt(std::string_view text)
{
    const char *const first = text.data();
    const char *const last = first + text.size();
    std::int32_t value = 0;
    // from_chars reads "-" and digits only, rejects a lone "-" and checks the range on the exact
    // number, so nothing can wrap around.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last)
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

std::string IntToStr(std::int32_t value)
{
    return std::to_string(value);
}
