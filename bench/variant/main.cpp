// SPDX-License-Identifier: GPL-3.0-or-later
// The reference window plus named parts of the exercise window's start-up:
//   kolmira-bench-variant [icon] [fonts] [pictures|no-pictures] [scroll]
// For telling, with kolmira-probe, what each part of the start-up costs.
#include "TApplication.h"
#include "VariantWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Additions additions;
    for (int i = 1; i < argc; ++i) {
        const char *part = argv[i];
        if (!std::strcmp(part, "icon")) additions.icon = true;
        else if (!std::strcmp(part, "fonts")) additions.fonts = true;
        else if (!std::strcmp(part, "pictures")) additions.pictures = true;
        else if (!std::strcmp(part, "no-pictures")) additions.noPictures = true;
        else if (!std::strcmp(part, "scroll")) additions.scrollArea = true;
        else {
            std::fprintf(stderr, "Unknown part %s\n", part);
            return 2;
        }
    }
    // The icon exactly as the application object loads it.
    if (additions.icon)
        application.setWindowIcon(TApplication::MainIcon());
    VariantWindow window(additions);
    window.show();
    return application.exec();
}
