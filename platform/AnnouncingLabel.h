// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TForm.h"

#include <string>
#include <utility>

// A label for a platform whose window tells assistive technology what it is given to say
// (TForm::announce): one that the layout marks to announce itself says its caption through its
// window each time it comes into view. `Control` is the platform's control of a TLabel.
template <class Control>
class AnnouncingLabel : public Control {
public:
    // The rest of the arguments are the platform's control's.
    template <class... ControlArguments>
    AnnouncingLabel(TForm &form, const ControlKind::Label &label, ControlArguments &&...arguments)
        : Control(std::forward<ControlArguments>(arguments)...)
        , m_form(form)
        , m_caption(label.caption)
        , m_announce(label.announce)
    {
    }

    void announceAgain() override
    {
        if (this->Visible())
            shown();
    }

protected:
    void shown() override
    {
        if (m_announce == Announce::WhenShown)
            m_form.announce(m_caption);
    }

private:
    TForm &m_form;
    std::string m_caption;
    Announce m_announce;
};
