// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rectangle of pixels: in a window's client area or, moved by the window's origin, on the screen.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Box movedBy(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool intersects(const Box &other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height
            && other.y < y + height;
    }
};
