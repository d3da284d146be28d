// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebEdit.h"

#include "platform/web/Page.h"

WebEdit::WebEdit(bool readOnly)
    : WebControl(Page::create("input", "control edit"))
{
    element().set("type", std::string("text"));
    element().set("readOnly", readOnly);
    // The pupil's own typing, unchanged: no suggestions, corrections or capitals of the browser's.
    element().call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
    element().call<void>("setAttribute", std::string("autocapitalize"), std::string("off"));
    element().call<void>("setAttribute", std::string("spellcheck"), std::string("false"));
}

std::string WebEdit::Text() const
{
    return element()["value"].as<std::string>();
}

void WebEdit::SetText(const std::string &text)
{
    // Left alone when it already shows the text, so its cursor and selection stay.
    if (Text() == text)
        return;
    element().set("value", text);
}
