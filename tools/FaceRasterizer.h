// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/Glyph.h"

#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// One font file at one pixel size, rasterised with the face's own hinting
// into one-bit glyphs (no grey levels). The width and the height of the em
// can differ: the heights of the lower case are set by the vertical size.
class FaceRasterizer {
public:
    FaceRasterizer(const std::string &fontFile, int emWidthPixels, int emHeightPixels);
    ~FaceRasterizer();
    FaceRasterizer(const FaceRasterizer &) = delete;
    FaceRasterizer &operator=(const FaceRasterizer &) = delete;

    Glyph glyph(char32_t character) const;

private:
    FT_LibraryRec_ *m_library = nullptr;
    FT_FaceRec_ *m_face = nullptr;
};
