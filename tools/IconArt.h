// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <array>

// The standard 16-colour palette, in the order of its colour indices.
const std::array<QRgb, 16> &standardPalette();

// The program's icon: a small application window whose page shows a task
// line with the ring of the operation. Drawn on a 32-unit grid; at 32
// pixels every edge falls on a pixel and only palette colours are used, at
// larger sizes the same design is scaled and smoothed. Outside the window
// and its shadow the image is transparent.
QImage paintIcon(int size);
