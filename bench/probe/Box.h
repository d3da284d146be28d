// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rectangle of pixels on the screen.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool intersects(const Box &other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};
