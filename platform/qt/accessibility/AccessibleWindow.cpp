// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleWindow.h"

#include <QWidget>

AccessibleWindow::AccessibleWindow(QWidget *form)
    : QAccessibleWidget(form, QAccessible::Window)
{
}

QAccessible::State AccessibleWindow::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // focusWidget() remembers the window's last focused control even while the window is inactive,
    // so both tests are needed.
    if (widget()->isActiveWindow() && !widget()->focusWidget())
        state.focused = true;
    return state;
}
