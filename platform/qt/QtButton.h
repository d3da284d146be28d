// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TButton.h"
#include "platform/qt/QtControl.h"

#include <QPushButton>

// TButton as a QPushButton.
class QtButton : public QtControl<QPushButton, TButton> {
public:
    explicit QtButton(QWidget *parent);

    std::string Caption() const override { return text().toStdString(); }

    // A button shown again is a new object to assistive technology (see the definition).
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

inline QtButton *widgetOf(TButton *control)
{
    return static_cast<QtButton *>(control);
}
