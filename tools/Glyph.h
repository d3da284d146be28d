// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// A one-bit glyph image cropped to its ink. Rows are stored top first;
// `top` says how many rows above the baseline the first row lies, so a
// row r sits at height top - r (0 is the baseline row, negative is below).
class Glyph {
public:
    Glyph() = default;
    Glyph(int width, int height, int top);

    // Builds a glyph from rows of '#' (ink) and '.' (blank), top row first.
    static Glyph fromRows(std::initializer_list<std::string_view> rows, int top);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int top() const { return m_top; }
    int bottom() const { return m_top - m_height + 1; }

    bool ink(int x, int row) const;
    void setInk(int x, int row, bool on = true);

    // Horizontal metrics of the face: where the ink starts relative to the
    // pen position and how far the pen moves on.
    int leftBearing() const { return m_leftBearing; }
    int advance() const { return m_advance; }
    void setMetrics(int leftBearing, int advance);

    // The same metrics of the unhinted outline, in fractions of a pixel:
    // they tell where rounding to whole pixels took space from a letter.
    double exactLeftBearing() const { return m_exactLeftBearing; }
    double exactInkWidth() const { return m_exactInkWidth; }
    double exactAdvance() const { return m_exactAdvance; }
    void setExactMetrics(double leftBearing, double inkWidth, double advance);

    // First and last ink column on or above the baseline. Letters are
    // spaced by these, so that a descender's hook may reach under the
    // letter before it, as in type.
    int bodyLeft() const;
    int bodyRight() const;

    // Drops blank columns and rows at the edges, keeping the metrics true.
    Glyph cropped() const;

    // Repeats the row just under the top row, making the glyph one row taller.
    Glyph stretchedBelowTopRow() const;

    // Leaves out one column, making the glyph one column narrower.
    Glyph withoutColumn(int column) const;

    // The same ink with its first row `top` rows above the baseline.
    Glyph raisedTo(int top) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_top = 0;
    int m_leftBearing = 0;
    int m_advance = 0;
    double m_exactLeftBearing = 0;
    double m_exactInkWidth = 0;
    double m_exactAdvance = 0;
    std::vector<std::uint8_t> m_ink;
};
