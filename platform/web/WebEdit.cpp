// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebEdit.h"

#include "platform/web/Page.h"

WebEdit::WebEdit(emscripten::val element)
    : WebControl(std::move(element))
{
}

std::string WebEdit::Text() const
{
    return Page::utf8Of(element()["value"]);
}

void WebEdit::SetText(const std::string &text)
{
    // Left alone when it already shows the text, so its cursor and selection stay.
    if (Text() == text)
        return;
    element().set("value", text);
}
