// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <functional>
#include <string>

// A push button that is never a default button: Enter, keypad Enter and Space click it only while
// it has the focus.
class TButton : public TControl {
public:
    virtual std::string Caption() const = 0; // UTF-8

    // Run on each click with the button as the sender. A failure that escapes it goes to the
    // application's error report.
    std::function<void(TObject *Sender)> OnClick;

protected:
    // What a platform's button does when it is clicked: runs OnClick, if it has one, through the
    // application's event delivery (TApplication.cpp).
    void runOnClick();
};
