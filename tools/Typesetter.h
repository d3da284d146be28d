// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tools/Layout.h"
#include "tools/Scale.h"
#include "tools/TextFace.h"

#include <vector>

struct PlacedGlyph {
    const Glyph *glyph = nullptr;
    int left = 0; // first ink column, counted from the line's first ink column
};

// Sets a line glyph by glyph: every gap is a count of blank columns between
// the ink already set and the next glyph's ink, both taken on and above the
// baseline, so the result does not depend on the face's side bearings
// beyond the letter spacing. The layout's gaps and widths are those of the
// stored picture; they are scaled to the face's scale.
class Typesetter {
public:
    Typesetter(TextFace &face, const Scale &scale);

    std::vector<PlacedGlyph> set(const Line &line);

private:
    struct Slot {
        const Glyph *glyph;
        int gap;
        int piece;     // index of the piece the glyph belongs to
        bool flexible; // a gap between two letters of a word
        double slack;  // how much wider the unhinted outlines would set the gap
    };

    int naturalGap(const Glyph &before, const Glyph &after) const;
    std::vector<Slot> toSlots(const Line &line);
    static std::vector<PlacedGlyph> place(const std::vector<Slot> &line);
    static int inkWidth(const std::vector<Slot> &line, int piece);
    void fit(std::vector<Slot> &line, int width, const std::vector<bool> &inScope, int piece) const;

    TextFace &m_face;
    Scale m_scale;
    int m_tightestLetterGap;
    int m_widestLetterGap;
};
