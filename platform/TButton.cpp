// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TButton.h"

#include "platform/TApplication.h"

// Passes a click to the application's event delivery; without an OnClick nothing happens.
void TButton::runOnClick()
{
    if (OnClick)
        TApplication::deliverEvent([this] { OnClick(this); });
}
