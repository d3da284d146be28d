// SPDX-License-Identifier: GPL-3.0-or-later
#include "Typesetter.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace {

constexpr int kTightestLetterGap = 1;
constexpr int kWidestLetterGap = 2;
constexpr int kWholeLine = -1;

int naturalGap(const Glyph& before, const Glyph& after)
{
    const int gap = before.advance() - before.leftBearing() - before.bodyRight() - 1
        + after.leftBearing() + after.bodyLeft();
    return std::clamp(gap, kTightestLetterGap, kWidestLetterGap);
}

double exactGap(const Glyph& before, const Glyph& after)
{
    return before.exactAdvance() - before.exactLeftBearing() - before.exactInkWidth() + after.exactLeftBearing();
}

} // namespace

std::vector<Typesetter::Slot> Typesetter::toSlots(const Line& line)
{
    std::vector<Slot> out;
    for (int p = 0; p < static_cast<int>(line.pieces.size()); ++p) {
        const Piece& piece = line.pieces[static_cast<std::size_t>(p)];
        bool wordStart = true;
        bool pieceStart = true;
        for (char32_t c : piece.text) {
            if (c == U' ') {
                wordStart = true;
                continue;
            }
            const Glyph& glyph = face_.glyph(c, piece.style);
            if (pieceStart) {
                out.push_back({&glyph, piece.gapBefore, p, false, 0});
            } else if (wordStart) {
                out.push_back({&glyph, kWordGap, p, false, 0});
            } else {
                const Glyph& before = *out.back().glyph;
                const int gap = naturalGap(before, glyph);
                out.push_back({&glyph, gap, p, true, exactGap(before, glyph) - gap});
            }
            wordStart = pieceStart = false;
        }
    }
    return out;
}

std::vector<PlacedGlyph> Typesetter::place(const std::vector<Slot>& line)
{
    std::vector<PlacedGlyph> placed;
    int right = INT_MIN; // last body column inked so far
    for (const Slot& slot : line) {
        const Glyph& glyph = *slot.glyph;
        const int left = placed.empty() ? 0 : right + 1 + slot.gap - glyph.bodyLeft();
        placed.push_back({&glyph, left});
        right = std::max(right, left + glyph.bodyRight());
    }
    return placed;
}

int Typesetter::inkWidth(const std::vector<Slot>& line, int piece)
{
    const std::vector<PlacedGlyph> placed = place(line);
    int first = INT_MAX, last = INT_MIN;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (piece != kWholeLine && line[i].piece != piece)
            continue;
        first = std::min(first, placed[i].left);
        last = std::max(last, placed[i].left + placed[i].glyph->width() - 1);
    }
    return last - first + 1;
}

// Opens or closes letter gaps in the scope by one column each until the ink
// is `width` wide: first those that rounding to whole pixels narrowed most
// (or widened most), so the extra space goes where the face would put it.
void Typesetter::fit(std::vector<Slot>& line, int width, const std::vector<bool>& inScope, int piece)
{
    const int delta = width - inkWidth(line, piece);
    if (delta == 0)
        return;
    const int from = delta > 0 ? kTightestLetterGap : kWidestLetterGap;
    std::vector<Slot*> candidates;
    for (Slot& slot : line)
        if (slot.flexible && inScope[static_cast<std::size_t>(slot.piece)] && slot.gap == from)
            candidates.push_back(&slot);
    const auto steps = static_cast<std::size_t>(std::abs(delta));
    if (steps > candidates.size())
        throw std::runtime_error("cannot fit the letter spacing to a width of " + std::to_string(width));
    std::stable_sort(candidates.begin(), candidates.end(), [delta](const Slot* a, const Slot* b) {
        return delta > 0 ? a->slack > b->slack : a->slack < b->slack;
    });
    for (std::size_t k = 0; k < steps; ++k)
        candidates[k]->gap += delta > 0 ? 1 : -1;
    if (inkWidth(line, piece) != width)
        throw std::runtime_error("letter spacing missed the width " + std::to_string(width));
}

std::vector<PlacedGlyph> Typesetter::set(const Line& line)
{
    std::vector<Slot> all = toSlots(line);
    const std::size_t pieces = line.pieces.size();
    std::vector<bool> unfitted(pieces, true);
    for (std::size_t p = 0; p < pieces; ++p) {
        if (line.pieces[p].width == 0)
            continue;
        std::vector<bool> only(pieces, false);
        only[p] = true;
        fit(all, line.pieces[p].width, only, static_cast<int>(p));
        unfitted[p] = false;
    }
    if (line.width != 0)
        fit(all, line.width, unfitted, kWholeLine);
    return place(all);
}
