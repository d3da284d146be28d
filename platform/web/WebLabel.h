// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TLabel.h"
#include "platform/web/WebControl.h"

#include <string>

class TForm;

// A one-line plain-text label, sized by its caption and font. One that announces itself is said
// through its window's live region each time it is shown.
class WebLabel : public WebControl<TLabel> {
public:
    // `element` shows `caption`, or reads as its spoken name in place of it (WindowMarkup.h).
    WebLabel(emscripten::val element, TForm &form, const std::string &caption, Announce announce);

    void announceAgain() override;

protected:
    void shown() override;

private:
    TForm &m_form;
    std::string m_caption;
    Announce m_announce;
};
