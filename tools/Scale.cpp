// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Scale.h"

#include <cstdio>

// Formats the ratio with %g, which drops trailing zeros: 2.0 gives "@2x".
std::string Scale::fileSuffix() const
{
    if (isStored())
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "@%gx", m_ratio);
    return text;
}
