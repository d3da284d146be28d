// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

enum class Charset { Default, EastEurope };

// A font as a layout stores it: a negative height of -h is a character height of h pixels.
struct FontSpec {
    const char *face;
    int height;
    Charset charset;
    bool bold;
};

// The installed face that stands in for the stored one, at the stored pixel height.
QFont fontFor(const FontSpec &spec);
