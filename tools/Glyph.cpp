// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Glyph.h"

#include <algorithm>
#include <stdexcept>

// Stores a glyph as one byte per pixel, row after row, and derives edited copies from it.
// Cropping, stretching and removing a column each build a new Glyph of the final size, fill it
// through setInk and then copy both sets of metrics, because this constructor leaves those at
// zero. The source glyph is never changed by these operations.
Glyph::Glyph(int width, int height, int top)
    : m_width(width)
    , m_height(height)
    , m_top(top)
    , m_ink(static_cast<std::size_t>(width * height), 0)
{
}

Glyph Glyph::fromRows(std::initializer_list<std::string_view> rows, int top)
{
    // The first row sets the width that the others must match; an empty list gives a 0 x 0 glyph.
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows.begin()->size());
    Glyph glyph(width, height, top);
    int row = 0;
    for (std::string_view line : rows) {
        if (static_cast<int>(line.size()) != width)
            throw std::invalid_argument("glyph rows differ in width");
        for (int x = 0; x < width; ++x)
            glyph.setInk(x, row, line[static_cast<std::size_t>(x)] == '#');
        ++row;
    }
    // One blank column on each side: a width of 4 gives an advance of 6.
    glyph.setMetrics(1, width + 2);
    glyph.setExactMetrics(1, width, width + 2);
    return glyph;
}

bool Glyph::ink(int x, int row) const
{
    // Positions outside the image read as blank.
    if (x < 0 || x >= m_width || row < 0 || row >= m_height)
        return false;
    return m_ink[static_cast<std::size_t>(row * m_width + x)] != 0;
}

void Glyph::setInk(int x, int row, bool on)
{
    // x must lie within the width: at() checks only the combined index, so in a glyph 4 wide, x =
    // 4 in row 0 would address column 0 of row 1.
    m_ink.at(static_cast<std::size_t>(row * m_width + x)) = on ? 1 : 0;
}

void Glyph::setMetrics(int leftBearing, int advance)
{
    m_leftBearing = leftBearing;
    m_advance = advance;
}

void Glyph::setExactMetrics(double leftBearing, double inkWidth, double advance)
{
    m_exactLeftBearing = leftBearing;
    m_exactInkWidth = inkWidth;
    m_exactAdvance = advance;
}

Glyph Glyph::cropped() const
{
    // The bounds start inside out, so the first ink pixel sets all four and right stays -1 if
    // there is none.
    int left = m_width, right = -1, first = m_height, last = -1;
    for (int row = 0; row < m_height; ++row) {
        for (int x = 0; x < m_width; ++x) {
            if (!ink(x, row))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    if (right < 0) {
        // A glyph without ink, such as a space, still has to move the pen.
        Glyph blank(0, 0, 0);
        blank.setMetrics(m_leftBearing, m_advance);
        blank.setExactMetrics(m_exactLeftBearing, m_exactInkWidth, m_exactAdvance);
        return blank;
    }
    // Each blank row dropped from above lowers the top by one: top 12 with two such rows becomes
    // 10.
    Glyph out(right - left + 1, last - first + 1, m_top - first);
    for (int row = first; row <= last; ++row)
        for (int x = left; x <= right; ++x)
            out.setInk(x - left, row - first, ink(x, row));
    // Columns dropped on the left move into the bearing, which keeps the ink at the same distance
    // from the pen.
    out.setMetrics(m_leftBearing + left, m_advance);
    out.setExactMetrics(m_exactLeftBearing, m_exactInkWidth, m_exactAdvance);
    return out;
}

Glyph Glyph::stretchedBelowTopRow() const
{
    if (m_height < 2)
        return *this;
    // Height and top grow together, so the bottom row stays where it was.
    Glyph out(m_width, m_height + 1, m_top + 1);
    for (int row = 0; row < out.m_height; ++row) {
        // Five rows are read as 0, 1, 1, 2, 3, 4.
        const int source = row <= 1 ? row : row - 1;
        for (int x = 0; x < m_width; ++x)
            out.setInk(x, row, ink(x, source));
    }
    out.setMetrics(m_leftBearing, m_advance);
    out.setExactMetrics(m_exactLeftBearing, m_exactInkWidth, m_exactAdvance);
    return out;
}

int Glyph::bodyLeft() const
{
    // Row m_top is the baseline, so rows below it are not searched. Without ink there the result
    // is 0, and bodyRight falls back to the last column.
    for (int x = 0; x < m_width; ++x)
        for (int row = 0; row <= m_top && row < m_height; ++row)
            if (ink(x, row))
                return x;
    return 0;
}

int Glyph::bodyRight() const
{
    for (int x = m_width - 1; x >= 0; --x)
        for (int row = 0; row <= m_top && row < m_height; ++row)
            if (ink(x, row))
                return x;
    return m_width - 1;
}

Glyph Glyph::withoutColumn(int column) const
{
    // The advance is kept, so the lost column becomes space after the glyph.
    Glyph out(m_width - 1, m_height, m_top);
    for (int row = 0; row < m_height; ++row)
        for (int x = 0; x < out.m_width; ++x)
            out.setInk(x, row, ink(x < column ? x : x + 1, row));
    out.setMetrics(m_leftBearing, m_advance);
    out.setExactMetrics(m_exactLeftBearing, m_exactInkWidth, m_exactAdvance);
    return out;
}

Glyph Glyph::raisedTo(int top) const
{
    Glyph out = *this;
    out.m_top = top;
    return out;
}
