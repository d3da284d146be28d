// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFace.h"

#include "Marks.h"

#include <string_view>

namespace {

constexpr int kEmWidth = 16;
constexpr int kEm = 16;
constexpr int kLowerCaseEm = 15;

// Letters whose stems rise above the x-height to the capitals' top.
constexpr std::u32string_view kAscenders = U"bdfhklľ";

// Columns left out of glyphs that come out too wide at this size: hinting
// doubles the stem of k, which then reads as bold, and the bar of 4 runs
// two columns past its stem, making the digit 8 columns wide.
struct SurplusColumn {
    char32_t character;
    int column;
};
constexpr SurplusColumn kSurplusColumns[] = {{U'k', 2}, {U'4', 7}};

bool isCapitalOrDigit(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

} // namespace

TextFace::TextFace(const std::string& fontDirectory)
    : capitals_(fontDirectory + "/LiberationSerif-Regular.ttf", kEmWidth, kEm),
      upright_(fontDirectory + "/LiberationSerif-Regular.ttf", kEmWidth, kLowerCaseEm),
      italic_(fontDirectory + "/LiberationSerif-Italic.ttf", kEmWidth, kLowerCaseEm)
{
}

const Glyph& TextFace::glyph(char32_t character, Style style)
{
    const auto key = std::make_pair(character, style);
    auto found = cache_.find(key);
    if (found == cache_.end())
        found = cache_.emplace(key, make(character, style)).first;
    return found->second;
}

Glyph TextFace::make(char32_t character, Style style) const
{
    if (auto mark = drawnMark(character))
        return *mark;
    Glyph glyph;
    if (style == Style::Upright && isCapitalOrDigit(character)) {
        glyph = capitals_.glyph(character);
    } else {
        glyph = (style == Style::Italic ? italic_ : upright_).glyph(character);
        if (kAscenders.find(character) != std::u32string_view::npos)
            glyph = glyph.stretchedBelowTopRow();
    }
    if (style == Style::Upright)
        for (const SurplusColumn& surplus : kSurplusColumns)
            if (surplus.character == character)
                glyph = glyph.withoutColumn(surplus.column);
    return glyph;
}
