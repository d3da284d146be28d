// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/IcoFile.h"

#include "tools/LittleEndian.h"

#include "tools/IconArt.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Writes a single-image icon file into a byte vector, field by field in little-endian order. The
// sizes below are worked out beforehand because the directory and the info header state them ahead
// of the data they describe. icoFile then calls the writers in file order: directory, info header,
// palette, colours, mask. Each one only appends, so changing that order would break the layout.
constexpr int Size = 32;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteBytes = 16 * 4;
constexpr std::uint32_t ColourRowBytes = Size / 2; // 4 bits a pixel, already a multiple of 4
constexpr std::uint32_t MaskRowBytes = Size / 8;   // 1 bit a pixel, already a multiple of 4
// (16 + 4) * 32 = 640 bytes.
constexpr std::uint32_t BitmapBytes = (ColourRowBytes + MaskRowBytes) * Size;
// 40 + 64 + 640 = 744 bytes.
constexpr std::uint32_t ImageBytes = InfoHeaderSize + PaletteBytes + BitmapBytes;
// A 6-byte header and one 16-byte entry; the sum, 22, is also the offset of the image.
constexpr std::uint32_t DirectoryBytes = 6 + 16;

// Only an alpha of 0 counts; a partly transparent pixel goes on to paletteIndex, which throws.
bool transparent(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

std::uint8_t paletteIndex(QRgb pixel)
{
    const auto &palette = standardPalette();
    // qRgb sets the alpha to 255, as in the palette entries, so only the colour is compared.
    const auto found = std::find(palette.begin(), palette.end(), qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    if (qAlpha(pixel) != 255 || found == palette.end())
        throw std::runtime_error("the 32-pixel icon has a colour outside the palette");
    return static_cast<std::uint8_t>(found - palette.begin());
}

void putDirectory(std::vector<std::uint8_t> &out)
{
    put16(out, 0); // reserved
    put16(out, 1); // icon
    put16(out, 1); // one image
    out.push_back(Size);
    out.push_back(Size);
    out.push_back(16); // colours
    out.push_back(0);  // reserved
    put16(out, 1);     // planes
    put16(out, 4);     // bits per pixel
    put32(out, ImageBytes);
    put32(out, DirectoryBytes);
}

void putInfoHeader(std::vector<std::uint8_t> &out)
{
    put32(out, InfoHeaderSize);
    put32(out, Size);
    put32(out, Size * 2); // the colour bitmap and the mask, one above the other
    put16(out, 1);
    put16(out, 4);
    // No compression.
    put32(out, 0);
    put32(out, BitmapBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0); // all 16 palette colours
    put32(out, 0);
}

void putPalette(std::vector<std::uint8_t> &out)
{
    for (QRgb colour : standardPalette()) {
        // Palette entries are stored as blue, green, red and a zero byte.
        out.push_back(static_cast<std::uint8_t>(qBlue(colour)));
        out.push_back(static_cast<std::uint8_t>(qGreen(colour)));
        out.push_back(static_cast<std::uint8_t>(qRed(colour)));
        out.push_back(0);
    }
}

// Both bitmaps are stored bottom row first.
void putColours(std::vector<std::uint8_t> &out, const QImage &image)
{
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 2) {
            auto index = [&](int column) {
                const QRgb pixel = image.pixel(column, y);
                // Transparency is tested first because paletteIndex rejects such pixels. Index 0
                // is black, which leaves the background unchanged when the colours are combined
                // with it under the mask.
                return transparent(pixel) ? std::uint8_t{0} : paletteIndex(pixel);
            };
            // The left pixel takes the high half of the byte: indices 9 and 15 give 0x9F.
            out.push_back(static_cast<std::uint8_t>(index(x) << 4 | index(x + 1)));
        }
    }
}

void putMask(std::vector<std::uint8_t> &out, const QImage &image)
{
    for (int y = Size - 1; y >= 0; --y) {
        for (int x = 0; x < Size; x += 8) {
            // A set bit means transparent, and the leftmost pixel is the highest bit: if it alone
            // is transparent, the byte is 0x80.
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (transparent(image.pixel(x + bit, y)))
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            out.push_back(bits);
        }
    }
}

} // namespace

std::vector<std::uint8_t> icoFile(const QImage &image)
{
    // A null image has no width and is refused here too.
    if (image.width() != Size || image.height() != Size)
        throw std::invalid_argument("the icon file holds a 32 x 32 image");
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint8_t> out;
    out.reserve(DirectoryBytes + ImageBytes);
    putDirectory(out);
    putInfoHeader(out);
    putPalette(out);
    putColours(out, argb);
    putMask(out, argb);
    // Catches a writer that no longer agrees with the size constants already written into the
    // headers.
    if (out.size() != DirectoryBytes + ImageBytes)
        throw std::logic_error("the icon file came out the wrong size");
    return out;
}
