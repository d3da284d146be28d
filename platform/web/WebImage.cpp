// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebImage.h"

#include "platform/Rendition.h"
#include "platform/web/Page.h"
#include "platform/web/PageFiles.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using emscripten::val;

namespace {

std::vector<WebImage *> &images()
{
    static std::vector<WebImage *> all;
    return all;
}

int descriptionCount = 0;

std::string densityText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", ratio);
    return text;
}

} // namespace

WebImage::WebImage(const std::string &picture, const std::string &spokenName, const std::string &writtenForm)
    : WebControl(Page::create("div", "control picture"))
    , m_picture(picture)
    , m_image(Page::create("img", ""))
{
    if (pageRenditionsOf(picture).empty())
        throw std::runtime_error("Picture " + picture + " cannot be found");
    m_image.set("alt", spokenName);
    m_image.set("decoding", std::string("sync"));
    element().call<void>("append", m_image);
    if (!writtenForm.empty()) {
        // A description is read from an element, which may itself stay out of view.
        val description = Page::create("div", "");
        const std::string id = "picture-description-" + std::to_string(++descriptionCount);
        description.set("id", id);
        description.set("hidden", true);
        description.set("textContent", writtenForm);
        element().call<void>("append", description);
        m_image.call<void>("setAttribute", std::string("aria-describedby"), id);
    }
    images().push_back(this);
}

WebImage::~WebImage()
{
    std::erase(images(), this);
}

void WebImage::shown()
{
    if (!m_loaded)
        chooseRendition();
}

void WebImage::chooseRendition()
{
    const std::span<const PageRendition> renditions = pageRenditionsOf(m_picture);
    std::vector<double> ratios;
    for (const PageRendition &rendition : renditions)
        ratios.push_back(rendition.ratio);
    const double chosen = renditionRatioFor(ratios, Page::devicePixelRatio());
    const auto found = std::find_if(renditions.begin(), renditions.end(),
                                    [chosen](const PageRendition &rendition) { return rendition.ratio == chosen; });
    const PageRendition &rendition = found == renditions.end() ? renditions.front() : *found;
    m_image.set("srcset", std::string(rendition.file) + " " + densityText(rendition.ratio) + "x");
    m_loaded = true;
}

void WebImage::densityChanged()
{
    for (WebImage *image : images()) {
        if (image->m_loaded)
            image->chooseRendition();
    }
}
