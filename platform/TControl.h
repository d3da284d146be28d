// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TObject.h"

// A control of a window. Each platform makes its own when it builds a window from its layout.
class TControl : public TObject {
public:
    // Whether the control is shown whenever its window is.
    virtual bool Visible() const = 0;
    // Setting the value the control already has does nothing. Hiding the control that holds the
    // focus leaves its window without a focused control.
    void SetVisible(bool visible)
    {
        if (visible == Visible())
            return;
        changeVisibility(visible);
        if (visible)
            shown();
    }

protected:
    // Shows or hides the control, which is not so yet; a control hidden while it holds the focus
    // takes the focus from its window's controls.
    virtual void changeVisibility(bool visible) = 0;
    // Run each time SetVisible brings the control into view.
    virtual void shown() {}
};
