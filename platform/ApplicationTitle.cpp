// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ApplicationTitle.h"

#include <algorithm>

namespace {

// The length of the UTF-8 sequence that `lead` begins; 1 for a stray continuation byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

} // namespace

std::string applicationTitleFromFileName(std::string_view fileName, LowerCase lowerCase)
{
    const std::string_view name = fileName.substr(0, fileName.find('.'));
    if (name.empty())
        return std::string();
    const std::size_t first = std::min(sequenceLength(static_cast<unsigned char>(name.front())), name.size());
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}
