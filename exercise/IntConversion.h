// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text is not a 32-bit signed integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal text: an optional "-" then digits, leading zeros allowed, the exact value within the
// 32-bit signed range. Anything else raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// Decimal text of a value: "-" for negatives, no leading zeros, "0" for zero.
std::string IntToStr(std::int32_t value);
