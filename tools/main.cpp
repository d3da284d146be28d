// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the five task pictures, at the stored size and at the common device
// pixel ratios, and the program's icon into a resources folder.

#include "tools/BmpFile.h"
#include "tools/IcoFile.h"
#include "tools/IconArt.h"
#include "tools/Layout.h"
#include "tools/MonoImage.h"
#include "tools/Scale.h"
#include "tools/TextFace.h"
#include "tools/Typesetter.h"

#include <QString>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Renders the task pictures at each ratio listed below, then the icon files, into the folder named
// on the command line. main checks the arguments and creates both subfolders before calling the
// writers. In writePictures each ratio gets its own font face and typesetter, and draw stamps the
// glyphs they yield into a bitmap for encoding. A writer hands back its paths only once its whole
// batch is done, so a failure partway prints none of them, though files already written stay on
// disk.
constexpr std::string_view DefaultFontDirectory = "/usr/share/fonts/truetype/liberation2";

// The stored pictures, then the renditions for denser screens.
constexpr std::array Ratios{1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// Glyph positions count from the line's first ink column, so the scaled picture margin is added to
// each. Baselines are looked up by line index, so a picture needs one for every line.
MonoImage draw(const Picture &picture, Typesetter &typesetter, const Scale &scale)
{
    MonoImage image(scale.covering(PictureWidth), scale.covering(PictureHeight));
    for (std::size_t i = 0; i < picture.lines.size(); ++i)
        for (const PlacedGlyph &placed : typesetter.set(picture.lines[i]))
            image.stamp(*placed.glyph, scale.of(picture.left) + placed.left, scale.of(picture.baselines[i]));
    return image;
}

// The stored pictures keep the form they have always had; the renditions
// take an eighth of the room at one bit a pixel.
std::vector<std::string> writePictures(const std::string &directory, const std::string &fonts)
{
    std::vector<std::string> written;
    for (double ratio : Ratios) {
        const Scale scale(ratio);
        // The typesetter keeps a reference to the face, so the face is declared first and outlives
        // it.
        TextFace face(fonts, scale);
        Typesetter typesetter(face, scale);
        for (const Picture &picture : taskPictures()) {
            const MonoImage image = draw(picture, typesetter, scale);
            written.push_back(directory + "/task" + std::to_string(picture.number) + scale.fileSuffix() + ".bmp");
            writeFile(written.back(), scale.isStored() ? bmpFile(image) : monoBmpFile(image));
        }
    }
    return written;
}

std::vector<std::string> writeIcons(const std::string &directory)
{
    std::vector<std::string> written{directory + "/kolmira.ico"};
    writeFile(written.back(), icoFile(paintIcon(32)));
    for (int size : std::array{32, 48, 64, 128, 256}) {
        written.push_back(directory + "/kolmira-" + std::to_string(size) + ".png");
        // A failed save returns false, which is turned into an exception to reach the handler in
        // main.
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

int main(int argc, char **argv)
{
    // The count includes the program name: 2 is the folder alone, 4 adds the option and its value,
    // 3 would lack one of them.
    if (argc != 2 && argc != 4)
        return usage();
    const std::string resources = argv[1];
    std::string fonts(DefaultFontDirectory);
    if (argc == 4) {
        if (std::string_view(argv[2]) != "--fonts")
            return usage();
        fonts = argv[3];
    }

    try {
        std::filesystem::create_directories(resources + "/pictures");
        std::filesystem::create_directories(resources + "/icons");
        for (const std::string &path : writePictures(resources + "/pictures", fonts))
            std::printf("wrote %s\n", path.c_str());
        for (const std::string &path : writeIcons(resources + "/icons"))
            std::printf("wrote %s\n", path.c_str());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "kolmira-draw-resources: %s\n", error.what());
        return 1;
    }
    return 0;
}
