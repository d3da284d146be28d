// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/Glyph.h"

#include <cstdint>
#include <vector>

// A picture of black ink on white, one flag a pixel; rows count from the top.
class MonoImage {
public:
    MonoImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool ink(int x, int y) const;

    // Inks the glyph with its first ink column at `left` and its baseline row at `baseline`.
    void stamp(const Glyph &glyph, int left, int baseline);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_ink;
};
