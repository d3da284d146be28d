// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Marks.h"

#include <cmath>
#include <functional>

namespace {

// A mark of `width` x `height` pixels whose first row lies `top` rows above
// the baseline, inked where `inked(x, row)` says so. Its side bearings are
// one stroke, as a sign of the face would have.
Glyph drawn(int width, int height, int top, const Scale &scale, const std::function<bool(int, int)> &inked)
{
    Glyph glyph(width, height, top);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            glyph.setInk(x, row, inked(x, row));
    const int bearing = scale.stroke();
    glyph.setMetrics(bearing, width + 2 * bearing);
    glyph.setExactMetrics(bearing, width, width + 2 * bearing);
    return glyph;
}

// `top` is the height of each mark's first row above the baseline.

// A circle one stroke wide, 5 pixels across in the stored picture, with its
// lowest row 2 rows over the baseline.
Glyph ring(const Scale &scale)
{
    const int size = scale.of(5);
    const double radius = size / 2.0;
    const double stroke = scale.stroke();
    return drawn(size, size, scale.of(2) + size - 1, scale, [=](int x, int row) {
        const double distance = std::hypot(x + 0.5 - radius, row + 0.5 - radius);
        return distance <= radius && distance >= radius - stroke;
    });
}

// 19 rows tall and 3 columns wide in the stored picture, reaching 13 rows
// above the baseline.
Glyph tallBracket(bool opening, const Scale &scale)
{
    const int width = scale.of(3);
    const int height = scale.of(19);
    const int stroke = scale.stroke();
    return drawn(width, height, scale.of(13), scale, [=](int x, int row) {
        const bool bar = row < stroke || row >= height - stroke;
        const bool stem = opening ? x < stroke : x >= width - stroke;
        return bar || stem;
    });
}

// Arms 7 pixels across in the stored picture, the lowest row 2 over the
// baseline. The size keeps the same parity as the stroke, so that the
// crossing sits in the middle.
Glyph plus(const Scale &scale)
{
    const int stroke = scale.stroke();
    int size = scale.of(7);
    if ((size - stroke) % 2 != 0)
        --size;
    const int arm = (size - stroke) / 2;
    return drawn(size, size, scale.of(2) + size - 1, scale, [=](int x, int row) {
        const bool across = row >= arm && row < arm + stroke;
        const bool down = x >= arm && x < arm + stroke;
        return across || down;
    });
}

// One stroke wide and two tall in the stored picture, its top 6 rows up.
Glyph raisedDot(const Scale &scale)
{
    return drawn(scale.stroke(), scale.of(2), scale.of(6), scale, [](int, int) { return true; });
}

Glyph fullStop(const Scale &scale)
{
    const int stroke = scale.stroke();
    return drawn(stroke, stroke, stroke - 1, scale, [](int, int) { return true; });
}

// Two dots of one stroke, the lower on the baseline, the upper 6 rows up.
Glyph colon(const Scale &scale)
{
    const int stroke = scale.stroke();
    const int top = scale.of(6) + stroke - 1;
    return drawn(stroke, top + 1, top, scale, [=](int, int row) { return row < stroke || row > top - stroke; });
}

} // namespace

Glyph storedSuperscriptTwo()
{
    return Glyph::fromRows(
        {
            ".##.",
            "#..#",
            "...#",
            "..#.",
            ".#..",
            "#...",
            "####",
        },
        13);
}

std::optional<Glyph> drawnMark(char32_t character, const Scale &scale)
{
    switch (character) {
    case U'\u2218': return ring(scale);
    case U'[': return tallBracket(true, scale);
    case U']': return tallBracket(false, scale);
    case U'+': return plus(scale);
    case U'\u00B7': return raisedDot(scale);
    case U'.': return fullStop(scale);
    case U':': return colon(scale);
    default: return std::nullopt;
    }
}
