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
    explicit Scale(double ratio)
        : m_ratio(ratio)
    {
    }

    double ratio() const { return m_ratio; }
    bool isStored() const { return m_ratio == 1.0; }

    int of(int length) const { return static_cast<int>(std::lround(length * m_ratio)); }
    int covering(int length) const { return static_cast<int>(std::ceil(length * m_ratio)); }

    // The width of a stroke one pixel wide in the stored picture.
    int stroke() const { return std::max(1, of(1)); }

    // What the file name of a picture carries before its extension: nothing
    // for the stored picture, "@1.25x" for a rendition at 1.25.
    std::string fileSuffix() const;

private:
    double m_ratio;
};
