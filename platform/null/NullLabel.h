// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TLabel.h"
#include "platform/null/NullControl.h"

#include <string>

class TForm;

// A label's caption. One that announces itself is said through its window each time it is
// shown, as a new platform's label tells assistive technology.
class NullLabel : public NullControl<TLabel> {
public:
    NullLabel(bool visible, TForm &form, std::string caption, Announce announce);

    void announceAgain() override;

protected:
    void shown() override;

private:
    TForm &m_form;
    std::string m_caption;
    Announce m_announce;
};
