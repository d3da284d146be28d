// SPDX-License-Identifier: GPL-3.0-or-later
#include "BmpPicture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Decodes a bitmap file, read whole into memory, into one 0xRRGGBB value per pixel. The
// constructor checks the header first, then works out where each row starts and takes colours
// either straight from the row or through the palette. Bytes past the signature are fetched
// through littleEndian, which throws when a read would pass the end, so pixel data that is cut
// short fails instead of yielding a partial picture.
std::uint32_t littleEndian(const std::vector<unsigned char> &bytes, std::size_t at, int size)
{
    if (at + static_cast<std::size_t>(size) > bytes.size())
        throw std::runtime_error("The bitmap file is cut short");
    std::uint32_t value = 0;
    // Starts from the last byte, the most significant: 36 04 becomes 0x0436.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::uint32_t rgbAt(const std::vector<unsigned char> &bytes, std::size_t at)
{
    return littleEndian(bytes, at, 3) & 0xffffff;  // stored blue, green, red
}

} // namespace

BmpPicture::BmpPicture(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // 54 bytes cover the 14-byte file header and a 40-byte information header.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        throw std::runtime_error(path + " is not a bitmap file");

    const std::uint32_t pixelsAt = littleEndian(bytes, 10, 4);
    const std::uint32_t headerSize = littleEndian(bytes, 14, 4);
    m_width = static_cast<std::int32_t>(littleEndian(bytes, 18, 4));
    const auto storedHeight = static_cast<std::int32_t>(littleEndian(bytes, 22, 4));
    const int bits = static_cast<int>(littleEndian(bytes, 28, 2));
    if (littleEndian(bytes, 30, 4) != 0 || m_width <= 0 || storedHeight == 0)
        throw std::runtime_error(path + " is compressed or empty");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        throw std::runtime_error(path + " has an unusual pixel size");
    m_height = std::abs(storedHeight);

    const std::size_t paletteAt = 14 + headerSize;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits take 15 bytes and occupy 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(m_width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        // Rows are stored bottom-up unless the height is negative.
        const int storedRow = storedHeight > 0 ? m_height - 1 - y : y;
        const std::size_t row = pixelsAt + static_cast<std::size_t>(storedRow) * rowBytes;
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t &out = m_pixels[static_cast<std::size_t>(y * m_width + x)];
            if (bits >= 24) {
                // At 32 bits the step is 4 bytes and the fourth is ignored.
                out = rgbAt(bytes, row + static_cast<std::size_t>(x * bits / 8));
                continue;
            }
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
            // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            const unsigned shift = static_cast<unsigned>(8 - bits) - static_cast<unsigned>(bit % 8);
            const unsigned index = (littleEndian(bytes, row + bit / 8, 1) >> shift) & ((1u << bits) - 1);
            out = rgbAt(bytes, paletteAt + index * 4);
        }
    }
}
