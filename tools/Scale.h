// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

// A device pixel ratio at which the pictures are drawn: every length of the
// layout, given in pixels of the stored picture, is multiplied and rounded
// to whole pixels.
class Scale {
public:
    explicit Scale(double ratio) : ratio_(ratio) {}

    double ratio() const { return ratio_; }
    bool isStored() const { return ratio_ == 1.0; }

    int of(int length) const { return static_cast<int>(std::lround(length * ratio_)); }
    int covering(int length) const { return static_cast<int>(std::ceil(length * ratio_)); }

    // The width of a stroke one pixel wide in the stored picture.
    int stroke() const { return std::max(1, of(1)); }

    // What the file name of a picture carries before its extension: nothing
    // for the stored picture, "@1.25x" for a rendition at 1.25.
    std::string fileSuffix() const;

private:
    double ratio_;
};
