// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// A two-colour picture read from the pixel data of a bottom-up BMP of 24 bits
// a pixel (black is ink) or of one bit (a set bit is ink), with the measuring
// tools the tests need: connected pieces of ink, the bands of rows that hold
// the lines of text, and column projections.
class InkPicture {
public:
    struct Box {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        int pixels = 0;
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };

    struct Run {
        bool ink = false;
        int first = 0;
        int length = 0;
    };

    // `bmp` must hold a complete file of one of the two forms (checked elsewhere).
    explicit InkPicture(const QByteArray &bmp);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool ink(int x, int y) const;

    // Ranges of consecutive rows that hold ink, top to bottom.
    QList<Box> bands() const;

    // 8-connected pieces of ink whose top row lies in the band, left to right.
    QList<Box> piecesIn(const Box &band) const;

    // Alternating runs of inked and blank columns from the band's first to
    // its last inked column, counting only ink in rows top..bottom.
    QList<Run> columnRuns(const Box &band, int top, int bottom) const;

    // The row on which most pieces of the band end: the baseline.
    int baselineOf(const Box &band) const;

private:
    int m_width;
    int m_height;
    QList<bool> m_ink;
    QList<Box> m_pieces;
};
