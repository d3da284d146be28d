// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/MonoImage.h"

#include <cstdint>
#include <string>
#include <vector>

// An uncompressed 24-bit BMP file with its file header, bottom row first,
// rows padded with zeros to a multiple of four bytes; ink is black (0,0,0)
// and everything else white (255,255,255).
std::vector<std::uint8_t> bmpFile(const MonoImage &image);

// An uncompressed one-bit BMP file, bottom row first, rows padded with zeros
// to a multiple of four bytes; colour 0 of its palette is white, colour 1
// black, and every inked pixel is a set bit.
std::vector<std::uint8_t> monoBmpFile(const MonoImage &image);

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes);
