// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Rendition.h"

// One pass keeps the largest ratio that fits, in whatever order they come: 2 and 1.5 at 1.75 give
// 1.5.
double renditionRatioFor(std::span<const double> drawnRatios, double screenRatio)
{
    double chosen = 1;
    for (const double ratio : drawnRatios) {
        if (ratio > chosen && ratio <= screenRatio + 1e-6)
            chosen = ratio;
    }
    return chosen;
}
