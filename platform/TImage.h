// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TControl.h"

#include <QImage>
#include <QWidget>

// A picture slot: paints its picture opaque, at natural size, from its top-left corner, clipped
// to the slot. Where the picture does not reach, the window's background shows.
class TImage : public TControl<QWidget> {
public:
    TImage(const QImage &picture, QWidget *parent);

    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
