// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <QWidget>

// A control of the platform interface (`Interface`) as the Qt widget `QtWidget`, with the Visible
// property they share.
template <class QtWidget, class Interface>
class QtControl : public QtWidget, public Interface {
public:
    using QtWidget::QtWidget;

    // Whether the control is shown whenever its window is. Controls get their visibility set
    // explicitly when they are built, so Qt's hidden flag is exactly this property.
    bool Visible() const override { return !this->isHidden(); }

protected:
    // Hiding the control that holds the focus leaves its window without a focused control: Qt
    // would pass the focus on to the next control, so the focus is cleared before Qt sees the
    // control hidden.
    void changeVisibility(bool visible) override
    {
        if (!visible && this->window()->focusWidget() == this)
            this->clearFocus();
        this->setVisible(visible);
    }
};

// The Qt widget that a control is, for what only Qt can do with it (tests, benchmarks): every
// control this platform makes is one.
inline QWidget *widgetOf(TControl *control)
{
    return dynamic_cast<QWidget *>(control);
}
