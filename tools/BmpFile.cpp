// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/BmpFile.h"

#include "tools/LittleEndian.h"

#include <fstream>
#include <stdexcept>

namespace {

// Turns a one-bit image into the bytes of a complete BMP file and writes byte buffers to disk.
// Both encoders start from the same header builder, which fixes the file size and pixel offset
// before any pixel exists. What they append afterwards must therefore match the depth and palette
// size they passed in.
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;

std::uint32_t rowBytesOf(const MonoImage &image, std::uint32_t bitsPerPixel)
{
    // Rounds the row's bits up to whole 32-bit units, then converts to bytes: 10 pixels at 24 bits
    // are 240 bits, giving 271 / 32 = 8 units or 32 bytes.
    return (static_cast<std::uint32_t>(image.width()) * bitsPerPixel + 31) / 32 * 4;
}

// The file and info headers of an uncompressed bottom-up BMP whose pixels
// follow a palette of `colours` entries.
std::vector<std::uint8_t> headers(const MonoImage &image, std::uint16_t bitsPerPixel, std::uint32_t colours)
{
    const std::uint32_t imageSize = rowBytesOf(image, bitsPerPixel) * static_cast<std::uint32_t>(image.height());
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + 4 * colours;

    std::vector<std::uint8_t> out;
    // Room for the palette and pixels too, so the callers' appends need no reallocation.
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);

    put32(out, InfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(image.width()));
    put32(out, static_cast<std::uint32_t>(image.height())); // positive: bottom row first
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, colours);
    put32(out, 0);
    return out;
}

} // namespace

std::vector<std::uint8_t> bmpFile(const MonoImage &image)
{
    const auto width = static_cast<std::uint32_t>(image.width());
    const std::uint32_t rowBytes = rowBytesOf(image, 24);
    std::vector<std::uint8_t> out = headers(image, 24, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            // Blue, green and red get the same value, so their order does not matter.
            const std::uint8_t level = image.ink(x, y) ? 0 : 255;
            out.insert(out.end(), 3, level);
        }
        // Zero to three padding bytes; a width of 10 needs 32 - 30 = 2.
        out.insert(out.end(), rowBytes - width * 3, 0);
    }
    return out;
}

std::vector<std::uint8_t> monoBmpFile(const MonoImage &image)
{
    std::vector<std::uint8_t> out = headers(image, 1, 2);
    // The two entries fill the 8 bytes between the headers and the pixel offset, 14 + 40 + 8 = 62.
    put32(out, 0x00FFFFFF); // colour 0: white, as blue, green, red and a zero
    put32(out, 0x00000000); // colour 1: black
    const std::uint32_t rowBytes = rowBytesOf(image, 1);
    for (int y = image.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        // The leftmost pixel is the top bit of its byte: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < image.width(); ++x)
            if (image.ink(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    // Replaces existing contents. A failed open leaves the stream in a failed state, which the
    // check after the write also catches.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
