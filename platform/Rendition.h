// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// Which rendition of a picture a screen shows, of those drawn for denser screens (ratios of
// device pixels to layout pixels above 1): the densest one not denser than the screen, or the
// stored picture (1) when there is none. Between two renditions the sparser one is enlarged, not
// the denser one reduced: enlarging without smoothing repeats a row or column here and there,
// reducing would drop some, and with them a one-pixel stroke or dot.
double renditionRatioFor(std::span<const double> drawnRatios, double screenRatio);
