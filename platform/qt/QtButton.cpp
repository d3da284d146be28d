// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtButton.h"

#include "platform/qt/FocusRing.h"
#include "platform/qt/accessibility/AccessibleRenewal.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPointer>

QtButton::QtButton(QWidget *parent)
    : QtControl(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { runOnClick(); });
}

void QtButton::setVisible(bool visible)
{
    if (visible && isHidden())
        renewAccessibleObject(this);
    QtControl::setVisible(visible);
}

void QtButton::keyPressEvent(QKeyEvent *event)
{
    // A plain QPushButton outside a dialog ignores Enter; ours clicks as Space does. The keypad's
    // Enter comes with the keypad modifier, which is no modifier the pupil holds.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QtControl::keyPressEvent(event);
}

void QtButton::focusOutEvent(QFocusEvent *event)
{
    QtControl::focusOutEvent(event);
    // A button that hides itself leaves its window with no focused control. Qt tells assistive
    // technology nothing then, and a screen reader would go on naming the hidden button; the
    // window is what has the focus now. Checked once Qt has finished moving the focus.
    QPointer<QWidget> window = this->window();
    QMetaObject::invokeMethod(
        this,
        [window] {
            if (!window || window->focusWidget() || !window->isActiveWindow() || !QAccessible::isActive())
                return;
            QAccessibleEvent focus(window.data(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

void QtButton::paintEvent(QPaintEvent *event)
{
    QtControl::paintEvent(event);
    paintFocusRing(this);
}
