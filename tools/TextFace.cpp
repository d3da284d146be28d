// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/TextFace.h"

#include "tools/Marks.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr int EmWidth = 16;
constexpr int Em = 16;
constexpr int LowerCaseEm = 15;

// The superscript 2 in the stored picture: 7 rows tall, its top 13 rows up.
constexpr int SuperscriptHeight = 7;
constexpr int SuperscriptTop = 13;

constexpr std::string_view RegularFaceFile = "/LiberationSerif-Regular.ttf";
constexpr std::string_view ItalicFaceFile = "/LiberationSerif-Italic.ttf";

// Letters whose stems rise above the x-height to the capitals' top.
constexpr std::u32string_view Ascenders = U"bdfhklľ";

// Columns left out of glyphs that come out too wide at the stored size:
// hinting doubles the stem of k, which then reads as bold, and the bar of 4
// runs two columns past its stem, making the digit 8 columns wide. Larger
// ems do not have these faults.
struct SurplusColumn {
    char32_t character;
    int column;
};
constexpr SurplusColumn SurplusColumns[] = {{U'k', 2}, {U'4', 7}};

bool isCapitalOrDigit(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

} // namespace

TextFace::TextFace(const std::string &fontDirectory, const Scale &scale)
    : m_fontDirectory(fontDirectory)
    , m_scale(scale)
    , m_capitals(fontDirectory + std::string(RegularFaceFile), scale.of(EmWidth), scale.of(Em))
    , m_upright(fontDirectory + std::string(RegularFaceFile), scale.of(EmWidth), scale.of(LowerCaseEm))
    , m_italic(fontDirectory + std::string(ItalicFaceFile), scale.of(EmWidth), scale.of(LowerCaseEm))
    , m_capitalTop(m_capitals.glyph(U'H').top())
{
}

const Glyph &TextFace::glyph(char32_t character, Style style)
{
    const auto key = std::make_pair(character, style);
    auto found = m_cache.find(key);
    if (found == m_cache.end())
        found = m_cache.emplace(key, make(character, style)).first;
    return found->second;
}

Glyph TextFace::make(char32_t character, Style style) const
{
    if (character == U'\u00B2')
        return m_scale.isStored() ? storedSuperscriptTwo() : superscriptTwo();
    if (auto mark = drawnMark(character, m_scale))
        return *mark;
    Glyph glyph;
    if (style == Style::Upright && isCapitalOrDigit(character)) {
        glyph = m_capitals.glyph(character);
    } else {
        glyph = (style == Style::Italic ? m_italic : m_upright).glyph(character);
        if (Ascenders.find(character) != std::u32string_view::npos)
            while (glyph.top() < m_capitalTop)
                glyph = glyph.stretchedBelowTopRow();
    }
    if (style == Style::Upright && m_scale.isStored())
        for (const SurplusColumn &surplus : SurplusColumns)
            if (surplus.character == character)
                glyph = glyph.withoutColumn(surplus.column);
    return glyph;
}

// The face's own digit at the em that gives it the stored superscript's
// height at this scale, set at the stored superscript's top.
Glyph TextFace::superscriptTwo() const
{
    const std::string file = m_fontDirectory + std::string(RegularFaceFile);
    const int height = m_scale.of(SuperscriptHeight);
    Glyph best;
    for (int em = m_scale.of(8); em <= m_scale.of(13); ++em) {
        const Glyph candidate = FaceRasterizer(file, em, em).glyph(U'2');
        if (best.height() == 0 || std::abs(candidate.height() - height) < std::abs(best.height() - height))
            best = candidate;
    }
    return best.raisedTo(m_scale.of(SuperscriptTop));
}
