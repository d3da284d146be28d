// SPDX-License-Identifier: GPL-3.0-or-later
// The reference window plus named parts of the exercise window's start-up:
//   kolmira-bench-variant [icon|small-icon] [fonts] [pictures|no-pictures] [scroll]
// For telling, with kolmira-probe, what each part of the start-up costs.
#include "VariantWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

// The program icon as the application object loads it: the .ico and every larger PNG beside it;
// with `small`, only the PNGs up to 64 pixels.
QIcon programIcon(bool small)
{
    const QString folder = QStringLiteral(":/icons/");
    QIcon icon;
    if (!small)
        icon.addFile(folder + QStringLiteral("MAINICON.ico"));
    for (const QString &file : QDir(folder).entryList({QStringLiteral("MAINICON-*.png")})) {
        if (small && (file.contains(QLatin1String("128")) || file.contains(QLatin1String("256"))))
            continue;
        icon.addFile(folder + file);
    }
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Additions additions;
    for (int i = 1; i < argc; ++i) {
        const char *part = argv[i];
        if (!std::strcmp(part, "icon")) additions.icon = true;
        else if (!std::strcmp(part, "small-icon")) additions.smallIcon = true;
        else if (!std::strcmp(part, "fonts")) additions.fonts = true;
        else if (!std::strcmp(part, "pictures")) additions.pictures = true;
        else if (!std::strcmp(part, "no-pictures")) additions.noPictures = true;
        else if (!std::strcmp(part, "scroll")) additions.scrollArea = true;
        else {
            std::fprintf(stderr, "Unknown part %s\n", part);
            return 2;
        }
    }
    if (additions.icon || additions.smallIcon)
        application.setWindowIcon(programIcon(additions.smallIcon));
    VariantWindow window(additions);
    window.show();
    return application.exec();
}
