// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/QtControl.h"

#include <QPushButton>

#include <functional>

// A push button that is never a default button: Enter and Space click it only while it has the
// focus. A failure that escapes OnClick goes to the application's error report.
class TButton : public TControl<QPushButton> {
public:
    explicit TButton(QWidget *parent);

    std::function<void(QObject *sender)> OnClick;

    // A button shown again is a new object to assistive technology (see the definition).
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
