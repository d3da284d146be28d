// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/IconArt.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

namespace {

// Paints the icon from a table of boxes and a ring, laid over one another on a transparent ground.
// Coordinates stay in grid units and the painter's scale turns them into pixels. The values of
// this enum are indices into standardPalette, so the two must keep the same order. At the grid's
// own size the ring is built from whole pixels, at other sizes it is a smoothed ellipse.
enum Colour : int {
    Black = 0,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};

// A Ring is only an outline: what was painted before shows through its middle.
enum class Shape { Box, Ring };

struct Part {
    Shape shape;
    int x, y, width, height; // in units of the 32-unit grid
    Colour colour;
};

// Painted in order, later parts over earlier ones.
constexpr Part Design[] = {
    {Shape::Box, 3, 5, 28, 25, Grey},   // shadow
    {Shape::Box, 1, 3, 28, 25, Black},  // frame
    {Shape::Box, 2, 4, 26, 5, Navy},    // title bar
    {Shape::Box, 4, 6, 10, 1, Silver},  // caption
    {Shape::Box, 23, 5, 4, 3, Silver},  // close box
    {Shape::Box, 2, 10, 26, 17, White}, // page
    {Shape::Box, 5, 14, 7, 1, Black},   // first line, before the ring
    {Shape::Ring, 14, 12, 5, 5, Red},   // the operation's ring
    {Shape::Box, 21, 14, 4, 1, Black},  // first line, after the ring
    {Shape::Box, 5, 19, 19, 1, Black},  // second line
    {Shape::Box, 5, 23, 10, 1, Teal},   // third line
};

constexpr int Grid = 32;

// The four strips stop one unit short of the corners, which rounds the ring. For the 5 x 5 ring at
// (14, 12), the top strip covers columns 15 to 17 and the left one rows 13 to 15.
void paintPixelRing(QPainter &painter, const Part &part, const QColor &colour)
{
    const int x = part.x, y = part.y, w = part.width, h = part.height;
    painter.fillRect(QRect(x + 1, y, w - 2, 1), colour);
    painter.fillRect(QRect(x + 1, y + h - 1, w - 2, 1), colour);
    painter.fillRect(QRect(x, y + 1, 1, h - 2), colour);
    painter.fillRect(QRect(x + w - 1, y + 1, 1, h - 2), colour);
}

void paintSmoothRing(QPainter &painter, const Part &part, const QColor &colour)
{
    QPen pen(colour);
    // The width is in grid units and scales with the painter: 2 pixels at size 64.
    pen.setWidthF(1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the path, so the path is inset by half a unit. A ring from 14 to 19 is
    // drawn along 14.5 to 18.5 and its outer edge meets the part's bounds.
    painter.drawEllipse(QRectF(part.x + 0.5, part.y + 0.5, part.width - 1.0, part.height - 1.0));
}

} // namespace

const std::array<QRgb, 16> &standardPalette()
{
    // Built once on the first call, so the returned reference stays valid.
    static const std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return palette;
}

QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    const bool pixelExact = size == Grid;

    QPainter painter(&image);
    // Smoothing would blend colours at the edges, and icoFile accepts only palette colours in
    // opaque pixels.
    painter.setRenderHint(QPainter::Antialiasing, !pixelExact);
    // At size 48 one grid unit is 1.5 pixels.
    painter.scale(static_cast<double>(size) / Grid, static_cast<double>(size) / Grid);
    for (const Part &part : Design) {
        const QColor colour(standardPalette()[static_cast<std::size_t>(part.colour)]);
        if (part.shape == Shape::Box)
            painter.fillRect(QRectF(part.x, part.y, part.width, part.height), colour);
        else if (pixelExact)
            paintPixelRing(painter, part, colour);
        else
            paintSmoothRing(painter, part, colour);
    }
    return image;
}
