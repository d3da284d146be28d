// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/TextFace.h"

#include <array>
#include <string_view>
#include <vector>

// A stretch of one line set in one style. Inside a piece, letters follow
// each other at the face's own spacing, held to 1 or 2 blank columns, and a
// space between words is WordGap blank columns.
struct Piece {
    std::u32string_view text;
    Style style = Style::Upright;
    int gapBefore = 0; // blank columns between the ink before and this piece's first ink
    int width = 0;     // if not 0: the piece's letter spacing is fitted to this ink width
};

// One line of text. If `width` is not 0, the letter spacing of the pieces
// without a width of their own is fitted so that the line's ink is that wide.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

inline constexpr int WordGap = 5;

// One picture: the column where all three lines start and their baseline rows.
struct Picture {
    int number = 0;
    int left = 0;
    std::array<int, 3> baselines{};
    std::array<Line, 3> lines;
};

std::vector<Picture> taskPictures();

inline constexpr int PictureWidth = 618;
inline constexpr int PictureHeight = 103;
