// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the X screen, or a rectangle of it, as a PNG: grab_screen FILE [X Y WIDTH HEIGHT]
#include "tests/e2e/XDisplay.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: %s FILE [X Y WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const XDisplay display;
    if (!display.isOpen()) {
        std::fprintf(stderr, "%s: no X server (DISPLAY)\n", argv[0]);
        return 1;
    }
    QImage image = display.grabScreen();
    if (argc == 6)
        image = image.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    return !image.isNull() && image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
