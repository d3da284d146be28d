// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

enum class Charset { Default, EastEurope };

// A font as a layout stores it: a negative height of -h is a character height of h pixels.
struct StoredFont {
    const char *face;
    int height;
    Charset charset;
    bool bold;
};

// The face that stands in for a stored one where the stored faces are not installed: one with the
// same advance widths, so captions take the room the layout gives them. Any other face stands for
// itself.
std::string_view substituteFace(std::string_view storedFace);
