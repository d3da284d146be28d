// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullLabel.h"

#include "platform/TForm.h"

#include <utility>

// Says the caption through the form when SetVisible brings the label into view; constructing a
// visible label says nothing. announceAgain goes through shown, so it too stays silent without
// Announce::WhenShown.
NullLabel::NullLabel(bool visible, TForm &form, std::string caption, Announce announce)
    : NullControl(visible)
    , m_form(form)
    , m_caption(std::move(caption))
    , m_announce(announce)
{
}

void NullLabel::shown()
{
    if (m_announce == Announce::WhenShown)
        m_form.announce(m_caption);
}

void NullLabel::announceAgain()
{
    if (Visible())
        shown();
}
