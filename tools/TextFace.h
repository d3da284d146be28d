// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/FaceRasterizer.h"
#include "tools/Glyph.h"
#include "tools/Scale.h"

#include <map>
#include <string>
#include <utility>

enum class Style { Upright, Italic };

// The type of the pictures: a serif face at a 16-pixel em times the scale,
// upright and italic, with the drawn marks in place of the face's own signs.
//
// Hinted at a 16-pixel em the face rounds its x-height up to 8 rows, one
// more than the pictures want. Lower case is therefore rasterised with an
// em 15 pixels tall (and still 16 wide), which gives 7 rows of x-height,
// 3 of descender and accents that end level with the capitals; its
// ascenders, one row short at that size, get the row back by stretching
// their stems. Capitals and digits come from the full 16-pixel em. Every
// scale keeps these proportions, so that a rendition shows the stored
// picture's type at its own density.
class TextFace {
public:
    TextFace(const std::string &fontDirectory, const Scale &scale);

    const Glyph &glyph(char32_t character, Style style);

private:
    Glyph make(char32_t character, Style style) const;
    Glyph superscriptTwo() const;

    std::string m_fontDirectory;
    Scale m_scale;
    FaceRasterizer m_capitals;
    FaceRasterizer m_upright;
    FaceRasterizer m_italic;
    int m_capitalTop;
    std::map<std::pair<char32_t, Style>, Glyph> m_cache;
};
