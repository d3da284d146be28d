// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/Page.h"

using emscripten::val;

namespace {

// Gives C++ code the browser's document and the page's script through emscripten's val. Elements
// are found and built directly in the DOM; the rest forwards to the module's `page` object. That
// object is looked up at each call, so it must be set before the first one.
val script()
{
    return val::module_property("page");
}

} // namespace

val Page::document()
{
    return val::global("document");
}

val Page::create(std::string_view tag, std::string_view className)
{
    val element = document().call<val>("createElement", std::string(tag));
    if (!className.empty())
        element.set("className", std::string(className));
    return element;
}

val Page::windowOf(const WindowMarkup &markup)
{
    val written = document().call<val>("querySelector", std::string("main.window"));
    if (!written.isNull()) {
        const val stamp = written.call<val>("getAttribute", std::string("data-markup"));
        // A missing attribute reads as null, which must not reach the string conversion.
        if (stamp.isString() && stamp.as<std::string>() == markup.stamp)
            return written;
        written.call<void>("remove");
    }
    script().call<void>("adoptStyles", markup.styles);
    val body = document()["body"];
    body.call<void>("insertAdjacentHTML", std::string("beforeend"), markup.html);
    // The markup went in at the body's end, so its root element, which must be single, is the last
    // child.
    return body["lastElementChild"];
}

std::string Page::utf8Of(const val &text)
{
    const val bytes = script().call<val>("utf8Of", text);
    std::string utf8(bytes["length"].as<std::size_t>(), '\0');
    // The view aliases the string's own memory, so it is used at once: heap growth would detach
    // it.
    val(emscripten::typed_memory_view(utf8.size(), reinterpret_cast<unsigned char *>(utf8.data())))
        .call<void>("set", bytes);
    return utf8;
}

void Page::fetchAhead(const std::string &address)
{
    script().call<void>("fetchAhead", address);
}

std::string Page::fileName()
{
    return script().call<std::string>("fileName");
}

double Page::pictureDensity()
{
    return script().call<double>("pictureDensity");
}

void Page::listen(const val &windowElement)
{
    script().call<void>("listen", windowElement);
}

void Page::watchDensity()
{
    script().call<void>("watchDensity");
}

void Page::revealFocus()
{
    script().call<void>("revealFocus");
}

void Page::takeEarlyPress()
{
    script().call<void>("takeEarlyPress");
}

void Page::showModal(const val &dialog)
{
    script().call<void>("showModal", dialog);
}

void Page::setLongText(const val &element, const std::string &text)
{
    // The UTF-8 text is converted to a JavaScript string on the way.
    script().call<void>("setLongText", element, text);
}
