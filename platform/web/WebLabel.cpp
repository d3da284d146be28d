// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebLabel.h"

#include "platform/TForm.h"
#include "platform/web/Page.h"

using emscripten::val;

WebLabel::WebLabel(emscripten::val element, TForm &form, const std::string &caption, Announce announce)
    : WebControl(std::move(element))
    , m_form(form)
    , m_caption(caption)
    , m_announce(announce)
{
}

void WebLabel::shown()
{
    if (m_announce == Announce::WhenShown)
        m_form.announce(m_caption);
}

// A label that is hidden stays silent here. A visible one goes through shown(), so its Announce
// value still decides whether anything is said.
void WebLabel::announceAgain()
{
    if (Visible())
        shown();
}
