// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/FocusRing.h"

#include <QPainter>
#include <QWidget>

void paintFocusRing(QWidget *control)
{
    if (!control->hasFocus())
        return;
    QPainter painter(control);
    const QColor ring = control->palette().color(QPalette::WindowText);
    const QRect edge = control->rect();
    // Four filled bands rather than a stroked outline: no pen placement or antialiasing to blur it.
    painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), FocusRingWidth), ring);
    painter.fillRect(QRect(edge.left(), edge.bottom() - FocusRingWidth + 1, edge.width(), FocusRingWidth), ring);
    painter.fillRect(QRect(edge.left(), edge.top(), FocusRingWidth, edge.height()), ring);
    painter.fillRect(QRect(edge.right() - FocusRingWidth + 1, edge.top(), FocusRingWidth, edge.height()), ring);
}
