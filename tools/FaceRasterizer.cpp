// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FaceRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace {

// Renders single characters of a font file into one-bit glyphs through FreeType, turning its error
// codes into exceptions. The constructor opens the library, then the face, then sets the pixel
// size that later loads depend on. Each glyph is loaded twice: hinted for its pixels, unhinted for
// its exact measurements.
void check(FT_Error error, const std::string &what)
{
    if (error != 0)
        throw std::runtime_error(what + " failed (FreeType error " + std::to_string(error) + ")");
}

} // namespace

FaceRasterizer::FaceRasterizer(const std::string &fontFile, int emWidthPixels, int emHeightPixels)
{
    check(FT_Init_FreeType(&m_library), "FreeType start-up");
    check(FT_New_Face(m_library, fontFile.c_str(), 0, &m_face), "opening " + fontFile);
    check(FT_Set_Pixel_Sizes(m_face, static_cast<FT_UInt>(emWidthPixels), static_cast<FT_UInt>(emHeightPixels)),
          "setting the size of " + fontFile);
}

FaceRasterizer::~FaceRasterizer()
{
    // The face goes first because closing the library would destroy it as well.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
}

Glyph FaceRasterizer::glyph(char32_t character) const
{
    const FT_UInt index = FT_Get_Char_Index(m_face, character);
    // Index 0 is FreeType's answer for an unmapped character.
    if (index == 0)
        throw std::runtime_error("the face has no glyph for U+" + std::to_string(character));
    check(FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), "rendering a glyph");

    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap &bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        throw std::runtime_error("the glyph did not come out as a one-bit bitmap");

    // Subtracting 1 turns the height of the top edge above the baseline into the top row's index:
    // 7 becomes 6.
    Glyph out(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot->bitmap_top - 1);
    for (int row = 0; row < out.height(); ++row) {
        // Rows are pitch bytes apart, which can exceed the bytes the width needs.
        const unsigned char *line = bitmap.buffer + row * bitmap.pitch;
        for (int x = 0; x < out.width(); ++x)
            out.setInk(x, row, (line[x / 8] & (0x80 >> (x % 8))) != 0);
    }
    out.setMetrics(slot->bitmap_left, static_cast<int>(slot->advance.x >> 6));

    // This load overwrites the slot, so the pixels and rounded metrics must already be copied. Its
    // values are in 1/64 pixel: 400 becomes 6.25.
    check(FT_Load_Glyph(m_face, index, FT_LOAD_NO_HINTING), "measuring a glyph");
    const FT_Glyph_Metrics &exact = m_face->glyph->metrics;
    out.setExactMetrics(exact.horiBearingX / 64.0, exact.width / 64.0, exact.horiAdvance / 64.0);
    return out.cropped();
}
