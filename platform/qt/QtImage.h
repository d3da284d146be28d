// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TImage.h"
#include "platform/qt/QtControl.h"

#include <QImage>
#include <QString>
#include <QWidget>

// A picture slot: paints its picture opaque, at natural size, from its top-left corner, clipped
// to the slot. Where the picture does not reach, the window's background shows. The picture is
// decoded when it is first needed, so slots that stay hidden cost nothing at start-up.
//
// On a denser screen the slot shows the picture as drawn for that density, if the resources hold
// such a rendition beside the stored picture (`task1@1.5x.bmp` beside `task1.bmp`): the densest
// one not denser than the screen, so that any remaining enlargement repeats pixels and never
// drops one. Only that rendition is decoded.
class QtImage : public QtControl<QWidget, TImage> {
public:
    QtImage(const QString &pictureResource, QWidget *parent);

    // The picture for the slot's current device pixel ratio, carrying the ratio it was drawn for.
    const QImage &picture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_pictureResource;
    mutable QImage m_picture;
    mutable qreal m_pictureScreenRatio = 0; // the device pixel ratio m_picture was chosen for
};

inline QtImage *widgetOf(TImage *control)
{
    return static_cast<QtImage *>(control);
}
