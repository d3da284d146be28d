// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Typesetter.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace {

// Blank columns between two letters of a word in the stored picture.
constexpr int TightestLetterGap = 1;
constexpr int WidestLetterGap = 2;
constexpr int WholeLine = -1;

double exactGap(const Glyph &before, const Glyph &after)
{
    return before.exactAdvance() - before.exactLeftBearing() - before.exactInkWidth() + after.exactLeftBearing();
}

} // namespace

// Letters may close up to one blank column at every scale, as the face sets
// its tightest pairs; the widest gap scales.
Typesetter::Typesetter(TextFace &face, const Scale &scale)
    : m_face(face)
    , m_scale(scale)
    , m_tightestLetterGap(TightestLetterGap)
    , m_widestLetterGap(scale.of(WidestLetterGap))
{
}

int Typesetter::naturalGap(const Glyph &before, const Glyph &after) const
{
    const int gap =
        before.advance() - before.leftBearing() - before.bodyRight() - 1 + after.leftBearing() + after.bodyLeft();
    return std::clamp(gap, m_tightestLetterGap, m_widestLetterGap);
}

std::vector<Typesetter::Slot> Typesetter::toSlots(const Line &line)
{
    std::vector<Slot> out;
    for (int p = 0; p < static_cast<int>(line.pieces.size()); ++p) {
        const Piece &piece = line.pieces[static_cast<std::size_t>(p)];
        bool wordStart = true;
        bool pieceStart = true;
        for (char32_t c : piece.text) {
            if (c == U' ') {
                wordStart = true;
                continue;
            }
            const Glyph &glyph = m_face.glyph(c, piece.style);
            if (pieceStart) {
                out.push_back({&glyph, m_scale.of(piece.gapBefore), p, false, 0});
            } else if (wordStart) {
                out.push_back({&glyph, m_scale.of(WordGap), p, false, 0});
            } else {
                const Glyph &before = *out.back().glyph;
                const int gap = naturalGap(before, glyph);
                out.push_back({&glyph, gap, p, true, exactGap(before, glyph) - gap});
            }
            wordStart = pieceStart = false;
        }
    }
    return out;
}

std::vector<PlacedGlyph> Typesetter::place(const std::vector<Slot> &line)
{
    std::vector<PlacedGlyph> placed;
    int right = INT_MIN; // last body column inked so far
    for (const Slot &slot : line) {
        const Glyph &glyph = *slot.glyph;
        const int left = placed.empty() ? 0 : right + 1 + slot.gap - glyph.bodyLeft();
        placed.push_back({&glyph, left});
        right = std::max(right, left + glyph.bodyRight());
    }
    return placed;
}

int Typesetter::inkWidth(const std::vector<Slot> &line, int piece)
{
    const std::vector<PlacedGlyph> placed = place(line);
    int first = INT_MAX, last = INT_MIN;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (piece != WholeLine && line[i].piece != piece)
            continue;
        first = std::min(first, placed[i].left);
        last = std::max(last, placed[i].left + placed[i].glyph->width() - 1);
    }
    return last - first + 1;
}

// Opens or closes letter gaps in the scope by one column at a time until the
// ink is `width` wide, or as near as the gaps allow: each time the gap that
// rounding to whole pixels narrowed most (or widened most), so the extra
// space goes where the face would put it.
void Typesetter::fit(std::vector<Slot> &line, int width, const std::vector<bool> &inScope, int piece) const
{
    const int delta = width - inkWidth(line, piece);
    const int step = delta > 0 ? 1 : -1;
    for (int k = 0; k != delta; k += step) {
        Slot *chosen = nullptr;
        for (Slot &slot : line) {
            if (!slot.flexible || !inScope[static_cast<std::size_t>(slot.piece)])
                continue;
            if (slot.gap == (delta > 0 ? m_widestLetterGap : m_tightestLetterGap))
                continue;
            if (!chosen || (delta > 0 ? slot.slack > chosen->slack : slot.slack < chosen->slack))
                chosen = &slot;
        }
        if (!chosen)
            break;
        chosen->gap += step;
        chosen->slack -= step;
    }
    // The stored picture's widths are what the face gives at its size with
    // the gaps its letters have; a denser face may set a few columns wider
    // or narrower than the scaled width even at the tightest or widest gaps.
    if (m_scale.isStored() && inkWidth(line, piece) != width)
        throw std::runtime_error("cannot fit the letter spacing to a width of " + std::to_string(width));
}

std::vector<PlacedGlyph> Typesetter::set(const Line &line)
{
    std::vector<Slot> all = toSlots(line);
    const std::size_t pieces = line.pieces.size();
    std::vector<bool> unfitted(pieces, true);
    for (std::size_t p = 0; p < pieces; ++p) {
        if (line.pieces[p].width == 0)
            continue;
        std::vector<bool> only(pieces, false);
        only[p] = true;
        fit(all, m_scale.of(line.pieces[p].width), only, static_cast<int>(p));
        unfitted[p] = false;
    }
    if (line.width != 0)
        fit(all, m_scale.of(line.width), unfitted, WholeLine);
    return place(all);
}
