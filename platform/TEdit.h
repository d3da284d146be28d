// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <string>

// A one-line edit field with no length limit.
class TEdit : public TControl {
public:
    virtual std::string Text() const = 0; // UTF-8
    // Setting the text the field already shows does nothing, so its cursor and selection stay.
    void SetText(const std::string &text)
    {
        if (text != Text())
            changeText(text);
    }

protected:
    // Puts `text`, which the field does not show yet, in place of its text.
    virtual void changeText(const std::string &text) = 0;
};
