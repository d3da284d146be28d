// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/MonoImage.h"

#include <stdexcept>

// Collects glyphs in a picture of one byte per pixel; stamping only ever sets ink, so overlapping
// glyphs merge.
MonoImage::MonoImage(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_ink(static_cast<std::size_t>(width * height), 0)
{
}

bool MonoImage::ink(int x, int y) const
{
    return m_ink.at(static_cast<std::size_t>(y * m_width + x)) != 0;
}

void MonoImage::stamp(const Glyph &glyph, int left, int baseline)
{
    // Baseline 24 and top 10 put the first row at 14.
    const int firstRow = baseline - glyph.top();
    for (int row = 0; row < glyph.height(); ++row) {
        for (int x = 0; x < glyph.width(); ++x) {
            if (!glyph.ink(x, row))
                continue;
            const int px = left + x;
            const int py = firstRow + row;
            // Only ink is checked; blank edges may hang outside the picture.
            if (px < 0 || px >= m_width || py < 0 || py >= m_height)
                throw std::runtime_error("a glyph falls outside the picture");
            m_ink[static_cast<std::size_t>(py * m_width + px)] = 1;
        }
    }
}
