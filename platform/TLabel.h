// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

// A one-line plain-text label that sizes itself to its caption and font. A label the layout marks
// to announce itself is spoken by assistive technology each time it is shown.
class TLabel : public TControl {
public:
    // Has a label that announces itself spoken again, as when it was shown, if it shows.
    virtual void announceAgain() = 0;
};
