// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebButton.h"

#include <emscripten/bind.h>

#include <map>

namespace {

// Routes clicks from the page to button objects: the constructor files each button under its id,
// the destructor removes that entry, and press, which the page's script calls, looks the id up and
// runs the click handler.
std::map<std::string, WebButton *> &buttons()
{
    static std::map<std::string, WebButton *> byId;
    return byId;
}

} // namespace

// The page's script delivers a click by the button's id.
EMSCRIPTEN_BINDINGS(kolmira_button)
{
    emscripten::function("pressButton", &WebButton::press);
}

WebButton::WebButton(emscripten::val element, const std::string &id, const std::string &caption)
    : WebControl(std::move(element))
    , m_id(id)
    , m_caption(caption)
{
    buttons()[id] = this;
}

WebButton::~WebButton()
{
    buttons().erase(m_id);
}

void WebButton::press(const std::string &id)
{
    const auto found = buttons().find(id);
    // An id with no entry, such as that of a button already destroyed, is ignored.
    if (found == buttons().end())
        return;
    WebButton *button = found->second;
    if (button->Visible())
        button->runOnClick();
}
