// SPDX-License-Identifier: GPL-3.0-or-later
#include "TImage.h"

#include "AccessibleClientArea.h"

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
    static const bool installed = (QAccessible::installFactory(accessiblePictureFor),
                                   QAccessible::installFactory(AccessibleClientArea::interfaceFor), true);
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

void TImage::setVisible(bool visible)
{
    TControl<QWidget>::setVisible(visible);
    if (!QAccessible::isActive() || !parentWidget())
        return;
    if (auto *area = dynamic_cast<AccessibleClientArea *>(QAccessible::queryAccessibleInterface(parentWidget())))
        area->pictureChanged();
}

namespace {

bool isBlackAndWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x] | 0xff000000u;
            if (pixel != 0xff000000u && pixel != 0xffffffffu)
                return false;
        }
    }
    return true;
}

} // namespace

const QImage &TImage::picture() const
{
    if (!m_picture.isNull())
        return m_picture;
    const QImage decoded = QImage(m_pictureResource).convertToFormat(QImage::Format_RGB32);
    // A black-and-white picture is kept at one bit a pixel, a thirty-second of its decoded size;
    // the conversion is exact for it.
    m_picture = isBlackAndWhite(decoded) ? decoded.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : decoded;
    return m_picture;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No smoothing: on a denser screen the picture grows by whole pixels and stays two-coloured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture());
}
