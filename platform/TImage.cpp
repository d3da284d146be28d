// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImage.h"

#include <QPainter>

TImage::TImage(const QImage &picture, QWidget *parent)
    : TControl<QWidget>(parent)
    , m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No smoothing: on a denser screen the picture grows by whole pixels and stays two-coloured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), m_picture);
}
