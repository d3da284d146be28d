// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the five task pictures and the program's icon into a resources folder.

#include "BmpFile.h"
#include "IcoFile.h"
#include "IconArt.h"
#include "Layout.h"
#include "MonoImage.h"
#include "TextFace.h"
#include "Typesetter.h"

#include <QString>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDefaultFontDirectory = "/usr/share/fonts/truetype/liberation2";

MonoImage draw(const Picture& picture, Typesetter& typesetter)
{
    MonoImage image(kPictureWidth, kPictureHeight);
    for (std::size_t i = 0; i < picture.lines.size(); ++i)
        for (const PlacedGlyph& placed : typesetter.set(picture.lines[i]))
            image.stamp(*placed.glyph, picture.left + placed.left, picture.baselines[i]);
    return image;
}

std::vector<std::string> writeIcons(const std::string& directory)
{
    std::vector<std::string> written{directory + "/kolmira.ico"};
    writeFile(written.back(), icoFile(paintIcon(32)));
    for (int size : std::array{32, 48, 64, 128, 256}) {
        written.push_back(directory + "/kolmira-" + std::to_string(size) + ".png");
        if (!paintIcon(size).save(QString::fromStdString(written.back()), "PNG"))
            throw std::runtime_error("cannot write " + written.back());
    }
    return written;
}

int usage()
{
    std::fprintf(stderr, "usage: kolmira-draw-resources RESOURCES-DIR [--fonts FONT-DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return usage();
    const std::string resources = argv[1];
    std::string fonts(kDefaultFontDirectory);
    if (argc == 4) {
        if (std::string_view(argv[2]) != "--fonts")
            return usage();
        fonts = argv[3];
    }

    try {
        std::filesystem::create_directories(resources + "/pictures");
        std::filesystem::create_directories(resources + "/icons");
        TextFace face(fonts);
        Typesetter typesetter(face);
        for (const Picture& picture : taskPictures()) {
            const std::string path = resources + "/pictures/task" + std::to_string(picture.number) + ".bmp";
            writeFile(path, bmpFile(draw(picture, typesetter)));
            std::printf("wrote %s\n", path.c_str());
        }
        for (const std::string& path : writeIcons(resources + "/icons"))
            std::printf("wrote %s\n", path.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kolmira-draw-resources: %s\n", error.what());
        return 1;
    }
    return 0;
}
