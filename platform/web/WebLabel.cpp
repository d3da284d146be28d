// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebLabel.h"

#include "platform/TForm.h"
#include "platform/web/Page.h"

using emscripten::val;

WebLabel::WebLabel(TForm &form, const std::string &caption, const std::string &spokenName, Announce announce)
    : WebControl(Page::create("div", "control label"))
    , m_form(form)
    , m_caption(caption)
    , m_announce(announce)
{
    if (spokenName.empty() || spokenName == caption) {
        element().set("textContent", caption);
        return;
    }
    // Seen as written, read as spoken: a sign such as "o" is no word to a voice.
    val written = Page::create("span", "");
    written.set("textContent", caption);
    written.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    val spoken = Page::create("span", "spoken");
    spoken.set("textContent", spokenName);
    element().call<void>("append", written, spoken);
}

void WebLabel::shown()
{
    if (m_announce == Announce::WhenShown)
        m_form.announce(m_caption);
}

void WebLabel::announceAgain()
{
    if (Visible())
        shown();
}
