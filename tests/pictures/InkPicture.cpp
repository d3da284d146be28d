// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/pictures/InkPicture.h"

#include <QMap>
#include <QtEndian>

#include <algorithm>

namespace {

// Reads four bytes from offset `at` without a bounds check, so the data must reach at least to at
// + 4.
int field(const QByteArray &bmp, int at)
{
    return qFromLittleEndian<qint32>(bmp.constData() + at);
}

// `row` is the byte offset at which the pixel row starts, not a row number. With one bit a pixel
// the leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
bool inked(const QByteArray &bmp, int row, int x, int bitsPerPixel)
{
    if (bitsPerPixel == 1)
        return (static_cast<unsigned char>(bmp.at(row + x / 8)) & (0x80 >> (x % 8))) != 0;
    // One of the three colour bytes is enough to tell black from the other colour, provided that
    // colour's first byte is not 0.
    return static_cast<unsigned char>(bmp.at(row + 3 * x)) == 0;
}

} // namespace

// Decodes the pixels first, then groups them into pieces by flood fill. The size of m_ink uses
// m_width and m_height, so those two must stay declared before it.
InkPicture::InkPicture(const QByteArray &bmp)
    : m_width(field(bmp, 18))
    , m_height(field(bmp, 22))
    , m_ink(m_width * m_height, false)
{
    const int width = m_width, height = m_height;
    const int pixelOffset = field(bmp, 10);
    const int bitsPerPixel = qFromLittleEndian<quint16>(bmp.constData() + 28);
    // Rows are padded to a multiple of four bytes: 10 pixels of 24 bits need 30 bytes and take
    // (240 + 31) / 32 * 4 = 32.
    const int rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so y = 0 is read from the last stored row.
        const int row = pixelOffset + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x)
            m_ink[y * width + x] = inked(bmp, row, x, bitsPerPixel);
    }

    QList<bool> seen(width * height, false);
    for (int start = 0; start < width * height; ++start) {
        if (!m_ink[start] || seen[start])
            continue;
        Box box{start % width, start % width, start / width, start / width, 0};
        QList<int> stack{start};
        // Marked when pushed, not when taken, so no pixel enters the stack twice and box.pixels
        // counts each once.
        seen[start] = true;
        while (!stack.isEmpty()) {
            const int at = stack.takeLast();
            const int x = at % width, y = at / width;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.pixels;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Without the test on nx, a piece at one edge would join ink at the opposite
                    // edge of a neighbouring row.
                    if (nx < 0 || nx >= width || ny < 0 || ny >= height)
                        continue;
                    const int next = ny * width + nx;
                    if (m_ink[next] && !seen[next]) {
                        seen[next] = true;
                        stack.append(next);
                    }
                }
            }
        }
        m_pieces.append(box);
    }
    // Pieces with the same left edge keep the order in which the row-by-row scan found them.
    std::stable_sort(m_pieces.begin(), m_pieces.end(), [](const Box &a, const Box &b) { return a.left < b.left; });
}

// Does not check its arguments; callers keep x and y inside the picture.
bool InkPicture::ink(int x, int y) const
{
    return m_ink[y * m_width + x];
}

// Ink in rows 3 to 5 and 7 gives two bands, 3..5 and 7..7. `pixels` stays 0 in these boxes.
QList<InkPicture::Box> InkPicture::bands() const
{
    QList<Box> out;
    for (int y = 0; y < m_height; ++y) {
        int left = m_width, right = -1;
        for (int x = 0; x < m_width; ++x) {
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0)
            continue;
        if (!out.isEmpty() && out.last().bottom == y - 1) {
            Box &band = out.last();
            band.bottom = y;
            band.left = std::min(band.left, left);
            band.right = std::max(band.right, right);
        } else {
            out.append(Box{left, right, y, y, 0});
        }
    }
    return out;
}

QList<InkPicture::Box> InkPicture::piecesIn(const Box &band) const
{
    QList<Box> out;
    for (const Box &piece : m_pieces)
        if (piece.top >= band.top && piece.top <= band.bottom)
            out.append(piece);
    return out;
}

// Rows outside the picture are ignored. Ink in columns 4, 5 and 7 of a band 4..7 gives runs of 2
// inked, 1 blank and 1 inked.
QList<InkPicture::Run> InkPicture::columnRuns(const Box &band, int top, int bottom) const
{
    auto inked = [&](int x) {
        for (int y = std::max(top, 0); y <= std::min(bottom, m_height - 1); ++y)
            if (ink(x, y))
                return true;
        return false;
    };
    QList<Run> runs;
    for (int x = band.left; x <= band.right; ++x) {
        const bool on = inked(x);
        if (runs.isEmpty() || runs.last().ink != on)
            runs.append(Run{on, x, 0});
        ++runs.last().length;
    }
    return runs;
}

// Counts the pieces by bottom row and takes the most frequent: 20, 20, 24 gives 20. The map runs
// in ascending order and only a higher count replaces the best, so a tie goes to the upper row. A
// band without pieces gives -1.
int InkPicture::baselineOf(const Box &band) const
{
    QMap<int, int> endings;
    for (const Box &piece : piecesIn(band))
        ++endings[piece.bottom];
    int best = -1, count = 0;
    for (auto it = endings.cbegin(); it != endings.cend(); ++it) {
        if (it.value() > count) {
            best = it.key();
            count = it.value();
        }
    }
    return best;
}
