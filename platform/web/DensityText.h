// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// A rendition's density as a srcset descriptor writes it, the text "%g" gives, without printf's
// code in the program: six significant digits, rounded half to even from the double's exact
// value, no trailing zeros. For a ratio of at least 0.0001 and below 999999.5, where "%g" writes
// no exponent; the densities of the page's renditions lie between 1 and 3.
inline std::string densityText(double ratio)
{
    // ratio = mantissa / 2^shift exactly, with 33 <= shift <= 66 in that range.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &ratio, sizeof bits);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    // The most decimals that keep six significant digits: nine below 0.001, none from 100000 on.
    std::uint64_t digits = 0;
    int decimals = 9;
    for (std::uint64_t scale = 1000000000;; scale /= 10, --decimals) {
        const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
        digits = static_cast<std::uint64_t>(scaled >> shift);
        const unsigned __int128 rest = scaled & (2 * half - 1);
        if (rest > half || (rest == half && digits % 2 != 0))
            ++digits;
        if (digits < 1000000 || decimals == 0)
            break;
    }
    std::string text;
    for (; digits != 0 || decimals >= 0; digits /= 10, --decimals) {
        if (decimals == 0 && !text.empty())
            text.insert(text.begin(), '.');
        if (decimals <= 0 || !text.empty() || digits % 10 != 0)
            text.insert(text.begin(), static_cast<char>('0' + digits % 10));
    }
    return text;
}
