// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

// Qt presents a top-level QWidget as a mere client area; assistive technology looks for a window.
// An active window in which no control holds the focus has the focus itself.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget *form);

    QAccessible::State state() const override;
};
