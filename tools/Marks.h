// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/Glyph.h"
#include "tools/Scale.h"

#include <optional>

// Signs that are drawn pixel by pixel rather than taken from the face:
// at a 16-pixel em the face's own shapes come out too heavy (its dots are
// 2 x 2) or the wrong size (its brackets do not reach past the capitals).
// They are drawn from their measures in the stored picture, so that every
// scale gets the same signs with strokes of whole pixels.
// Returns nothing for a character that the face draws.
std::optional<Glyph> drawnMark(char32_t character, const Scale &scale);

// The superscript 2 as the stored picture draws it; at other scales the
// face draws it (see TextFace).
Glyph storedSuperscriptTwo();
