// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFace.h"

#include "Marks.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr int kEmWidth = 16;
constexpr int kEm = 16;
constexpr int kLowerCaseEm = 15;

// The superscript 2 in the stored picture: 7 rows tall, its top 13 rows up.
constexpr int kSuperscriptHeight = 7;
constexpr int kSuperscriptTop = 13;

constexpr std::string_view kRegular = "/LiberationSerif-Regular.ttf";
constexpr std::string_view kItalic = "/LiberationSerif-Italic.ttf";

// Letters whose stems rise above the x-height to the capitals' top.
constexpr std::u32string_view kAscenders = U"bdfhklľ";

// Columns left out of glyphs that come out too wide at the stored size:
// hinting doubles the stem of k, which then reads as bold, and the bar of 4
// runs two columns past its stem, making the digit 8 columns wide. Larger
// ems do not have these faults.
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

TextFace::TextFace(const std::string& fontDirectory, const Scale& scale)
    : fontDirectory_(fontDirectory),
      scale_(scale),
      capitals_(fontDirectory + std::string(kRegular), scale.of(kEmWidth), scale.of(kEm)),
      upright_(fontDirectory + std::string(kRegular), scale.of(kEmWidth), scale.of(kLowerCaseEm)),
      italic_(fontDirectory + std::string(kItalic), scale.of(kEmWidth), scale.of(kLowerCaseEm)),
      capitalTop_(capitals_.glyph(U'H').top())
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
    if (character == U'\u00B2')
        return scale_.isStored() ? storedSuperscriptTwo() : superscriptTwo();
    if (auto mark = drawnMark(character, scale_))
        return *mark;
    Glyph glyph;
    if (style == Style::Upright && isCapitalOrDigit(character)) {
        glyph = capitals_.glyph(character);
    } else {
        glyph = (style == Style::Italic ? italic_ : upright_).glyph(character);
        if (kAscenders.find(character) != std::u32string_view::npos)
            while (glyph.top() < capitalTop_)
                glyph = glyph.stretchedBelowTopRow();
    }
    if (style == Style::Upright && scale_.isStored())
        for (const SurplusColumn& surplus : kSurplusColumns)
            if (surplus.character == character)
                glyph = glyph.withoutColumn(surplus.column);
    return glyph;
}

// The face's own digit at the em that gives it the stored superscript's
// height at this scale, set at the stored superscript's top.
Glyph TextFace::superscriptTwo() const
{
    const std::string file = fontDirectory_ + std::string(kRegular);
    const int height = scale_.of(kSuperscriptHeight);
    Glyph best;
    for (int em = scale_.of(8); em <= scale_.of(13); ++em) {
        const Glyph candidate = FaceRasterizer(file, em, em).glyph(U'2');
        if (best.height() == 0 || std::abs(candidate.height() - height) < std::abs(best.height() - height))
            best = candidate;
    }
    return best.raisedTo(scale_.of(kSuperscriptTop));
}
