// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

// An ICO file with one 32 x 32 image of 4 bits per pixel in the standard
// 16-colour palette and a 1-bit mask. Every opaque pixel of `image` must be
// a palette colour; transparent pixels go to the mask.
std::vector<std::uint8_t> icoFile(const QImage &image);
