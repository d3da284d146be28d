// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImage.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Qt presents a plain QWidget as a mere client area; a picture slot is a picture.
QAccessibleInterface *accessiblePictureFor(const QString &, QObject *object)
{
    auto *image = dynamic_cast<TImage *>(object);
    return image ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
}

} // namespace

TImage::TImage(const QString &pictureResource, QWidget *parent)
    : TControl<QWidget>(parent)
    , m_pictureResource(pictureResource)
{
    static const bool installed = (QAccessible::installFactory(accessiblePictureFor), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

const QImage &TImage::picture() const
{
    if (m_picture.isNull())
        m_picture.load(m_pictureResource);
    return m_picture;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No smoothing: on a denser screen the picture grows by whole pixels and stays two-coloured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture());
}
