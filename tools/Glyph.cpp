// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyph.h"

#include <algorithm>
#include <stdexcept>

Glyph::Glyph(int width, int height, int top)
    : width_(width), height_(height), top_(top),
      ink_(static_cast<std::size_t>(width * height), 0)
{
}

Glyph Glyph::fromRows(std::initializer_list<std::string_view> rows, int top)
{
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
    glyph.setMetrics(1, width + 2);
    glyph.setExactMetrics(1, width, width + 2);
    return glyph;
}

bool Glyph::ink(int x, int row) const
{
    if (x < 0 || x >= width_ || row < 0 || row >= height_)
        return false;
    return ink_[static_cast<std::size_t>(row * width_ + x)] != 0;
}

void Glyph::setInk(int x, int row, bool on)
{
    ink_.at(static_cast<std::size_t>(row * width_ + x)) = on ? 1 : 0;
}

void Glyph::setMetrics(int leftBearing, int advance)
{
    leftBearing_ = leftBearing;
    advance_ = advance;
}

void Glyph::setExactMetrics(double leftBearing, double inkWidth, double advance)
{
    exactLeftBearing_ = leftBearing;
    exactInkWidth_ = inkWidth;
    exactAdvance_ = advance;
}

Glyph Glyph::cropped() const
{
    int left = width_, right = -1, first = height_, last = -1;
    for (int row = 0; row < height_; ++row) {
        for (int x = 0; x < width_; ++x) {
            if (!ink(x, row))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            first = std::min(first, row);
            last = std::max(last, row);
        }
    }
    if (right < 0) {
        Glyph blank(0, 0, 0);
        blank.setMetrics(leftBearing_, advance_);
        blank.setExactMetrics(exactLeftBearing_, exactInkWidth_, exactAdvance_);
        return blank;
    }
    Glyph out(right - left + 1, last - first + 1, top_ - first);
    for (int row = first; row <= last; ++row)
        for (int x = left; x <= right; ++x)
            out.setInk(x - left, row - first, ink(x, row));
    out.setMetrics(leftBearing_ + left, advance_);
    out.setExactMetrics(exactLeftBearing_, exactInkWidth_, exactAdvance_);
    return out;
}

Glyph Glyph::stretchedBelowTopRow() const
{
    if (height_ < 2)
        return *this;
    Glyph out(width_, height_ + 1, top_ + 1);
    for (int row = 0; row < out.height_; ++row) {
        const int source = row <= 1 ? row : row - 1;
        for (int x = 0; x < width_; ++x)
            out.setInk(x, row, ink(x, source));
    }
    out.setMetrics(leftBearing_, advance_);
    out.setExactMetrics(exactLeftBearing_, exactInkWidth_, exactAdvance_);
    return out;
}

int Glyph::bodyLeft() const
{
    for (int x = 0; x < width_; ++x)
        for (int row = 0; row <= top_ && row < height_; ++row)
            if (ink(x, row))
                return x;
    return 0;
}

int Glyph::bodyRight() const
{
    for (int x = width_ - 1; x >= 0; --x)
        for (int row = 0; row <= top_ && row < height_; ++row)
            if (ink(x, row))
                return x;
    return width_ - 1;
}

Glyph Glyph::withoutColumn(int column) const
{
    Glyph out(width_ - 1, height_, top_);
    for (int row = 0; row < height_; ++row)
        for (int x = 0; x < out.width_; ++x)
            out.setInk(x, row, ink(x < column ? x : x + 1, row));
    out.setMetrics(leftBearing_, advance_);
    out.setExactMetrics(exactLeftBearing_, exactInkWidth_, exactAdvance_);
    return out;
}

Glyph Glyph::raisedTo(int top) const
{
    Glyph out = *this;
    out.top_ = top;
    return out;
}
