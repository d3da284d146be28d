// SPDX-License-Identifier: GPL-3.0-or-later
// A step of the browser build, not part of the program: writes the page (Kolmira.html) from its
// template with the exercise window's opening markup in place of the line "<!-- the window -->",
// so that the browser draws the window from the page itself while the program is still loading,
// and the window's stylesheet (its places and faces) into STYLES, which the page's styles take in.
// It is the one file of the implementation that knows the program's window, as the build does.
//   page_writer TEMPLATE PAGE STYLES
#include "platform/web/WindowMarkup.h"
#include "window/Form1Layout.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::cerr << "usage: page_writer TEMPLATE PAGE STYLES\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    std::stringstream text;
    text << source.rdbuf();
    std::string page = text.str();
    const std::string marker = "<!-- the window -->";
    const std::size_t at = page.find(marker);
    if (!source || at == std::string::npos) {
        std::cerr << argv[1] << ": no line " << marker << "\n";
        return 1;
    }
    const WindowMarkup markup = windowMarkup(Form1Layout());
    page.replace(at, marker.size(), markup.html);
    std::ofstream target(argv[2], std::ios::binary);
    target << page;
    std::ofstream styles(argv[3], std::ios::binary);
    styles << markup.styles;
    return target && styles ? 0 : 1;
}
