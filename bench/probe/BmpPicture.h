// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An uncompressed Windows bitmap file (1, 4, 8, 24 or 32 bits a pixel), decoded to 0xRRGGBB
// pixels, top row first.
class BmpPicture {
public:
    // Throws std::runtime_error when the file cannot be read or is of another kind.
    explicit BmpPicture(const std::string &path);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
