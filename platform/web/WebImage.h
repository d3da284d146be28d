// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TImage.h"
#include "platform/web/WebControl.h"

#include <string>
#include <vector>

// A picture slot as an <img> in a box of the slot's size that clips it: the picture at natural
// size from the slot's top-left corner, the window's background where it does not reach.
//
// The picture's file is the rendition drawn for the screen's density, chosen as every platform
// chooses it (platform/Rendition.h) and given to the browser with its density in `srcset`, so
// that it covers the slot with device pixels of its own; it is chosen again when the density
// changes. Every slot loads its file when the program builds it, after the page's first frame and
// while its slot is still hidden: once the program runs, each task shows its picture at once,
// and with the server gone (a lesson's line that drops) as well.
class WebImage : public WebControl<TImage> {
public:
    // `picture` is the layout's path, as "pictures/task1.bmp"; `element` holds the <img> and the
    // picture's names (WindowMarkup.h).
    WebImage(emscripten::val element, const std::string &picture);
    ~WebImage() override;

    static void densityChanged();

private:
    void chooseRendition();

    std::string m_picture;
    emscripten::val m_image;
};
