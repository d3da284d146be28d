// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The Visible property shared by our controls.
template <class QtWidget>
class TControl : public QtWidget {
public:
    using QtWidget::QtWidget;

    // Whether the control is shown whenever its window is. Controls get their visibility set
    // explicitly when they are built, so Qt's hidden flag is exactly this property.
    bool Visible() const { return !this->isHidden(); }

    // Setting the value the control already has does nothing. Hiding the control that holds the
    // focus leaves its window without a focused control: Qt would pass the focus on to the next
    // control, so the focus is cleared before Qt sees the control hidden.
    void SetVisible(bool visible)
    {
        if (visible == Visible())
            return;
        if (!visible && this->window()->focusWidget() == this)
            this->clearFocus();
        this->setVisible(visible);
    }
};
