// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TButton.h"
#include "platform/null/NullControl.h"

#include <string>

// A push button that a test clicks. A new platform's button is clicked by the mouse, and by
// Enter, keypad Enter and Space while it has the focus; it is never a default button.
class NullButton : public NullControl<TButton> {
public:
    NullButton(bool visible, std::string caption);

    std::string Caption() const override { return m_caption; }

    // Clicks the button as the pupil would: a hidden one is out of reach. OnClick runs with the
    // button as the sender; a failure that escapes it goes to the error report.
    void click();

private:
    std::string m_caption;
};
