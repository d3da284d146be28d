// SPDX-License-Identifier: GPL-3.0-or-later
#include "Marks.h"

namespace {

// `top` is the height of each mark's first row above the baseline.

Glyph ring()
{
    return Glyph::fromRows({
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    }, 6);
}

Glyph tallBracket(bool opening)
{
    const std::string_view bar = "###";
    const std::string_view stem = opening ? "#.." : "..#";
    return Glyph::fromRows({
        bar,
        stem, stem, stem, stem, stem, stem, stem, stem, stem,
        stem, stem, stem, stem, stem, stem, stem, stem,
        bar,
    }, 13);
}

Glyph plus()
{
    return Glyph::fromRows({
        "...#...",
        "...#...",
        "...#...",
        "#######",
        "...#...",
        "...#...",
        "...#...",
    }, 8);
}

Glyph superscriptTwo()
{
    return Glyph::fromRows({
        ".##.",
        "#..#",
        "...#",
        "..#.",
        ".#..",
        "#...",
        "####",
    }, 13);
}

Glyph raisedDot()
{
    return Glyph::fromRows({"#", "#"}, 6);
}

Glyph fullStop()
{
    return Glyph::fromRows({"#"}, 0);
}

Glyph colon()
{
    return Glyph::fromRows({"#", ".", ".", ".", ".", ".", "#"}, 6);
}

} // namespace

std::optional<Glyph> drawnMark(char32_t character)
{
    switch (character) {
    case U'\u2218': return ring();
    case U'[': return tallBracket(true);
    case U']': return tallBracket(false);
    case U'+': return plus();
    case U'\u00B2': return superscriptTwo();
    case U'\u00B7': return raisedDot();
    case U'.': return fullStop();
    case U':': return colon();
    default: return std::nullopt;
    }
}
