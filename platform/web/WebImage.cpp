// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebImage.h"

#include "platform/Rendition.h"
#include "platform/web/Page.h"
#include "platform/web/PageFiles.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <vector>

using emscripten::val;

namespace {

// Keeps each picture's srcset matched to the screen's density. A new image checks its picture,
// joins the shared list and chooses a rendition; when the page's script reports a change,
// densityChanged walks the list and has each image choose again. The destructor takes the image
// off, so the walk meets no destroyed object.
std::vector<WebImage *> &images()
{
    static std::vector<WebImage *> all;
    return all;
}

} // namespace

// The page's script tells of a change of the screen's density.
EMSCRIPTEN_BINDINGS(kolmira_image)
{
    emscripten::function("densityChanged", &WebImage::densityChanged);
}

WebImage::WebImage(emscripten::val element, const std::string &picture)
    : WebControl(std::move(element))
    , m_picture(picture)
    , m_image(this->element().call<val>("querySelector", std::string("img")))
{
    // Checked before joining the list: a constructor that throws runs no destructor, so an entry
    // made earlier would be left dangling.
    if (pageRenditionsOf(picture).empty() || m_image.isNull())
        throw pictureNotFound(picture);
    images().push_back(this);
    chooseRendition();
}

WebImage::~WebImage()
{
    std::erase(images(), this);
}

void WebImage::chooseRendition()
{
    const std::span<const PageRendition> renditions = pageRenditionsOf(m_picture);
    std::vector<double> ratios;
    for (const PageRendition &rendition : renditions)
        ratios.push_back(rendition.ratio);
    const double chosen = renditionRatioFor(ratios, Page::pictureDensity());
    const auto found = std::find_if(renditions.begin(), renditions.end(),
                                    [chosen](const PageRendition &rendition) { return rendition.ratio == chosen; });
    const PageRendition &rendition = found == renditions.end() ? renditions.front() : *found;
    // A ratioText of 1.5 gives the file's name followed by " 1.5x", the density descriptor.
    m_image.set("srcset", std::string(rendition.file) + " " + rendition.ratioText + "x");
}

void WebImage::densityChanged()
{
    for (WebImage *image : images())
        image->chooseRendition();
}
