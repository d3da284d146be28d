// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TImage.h"

#include "platform/AccessibleClientArea.h"

#include <QAccessibleWidget>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <array>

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

// The device pixel ratios the pictures are drawn for besides the stored one, sparsest first.
constexpr std::array renditionRatios{1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// Between two renditions the sparser one is enlarged, not the denser one reduced: enlarging
// without smoothing repeats a row or column here and there, reducing would drop some, and with
// them a one-pixel stroke or dot.
qreal renditionRatioFor(qreal screenRatio)
{
    qreal chosen = 1;
    for (const qreal ratio : renditionRatios) {
        if (ratio <= screenRatio + 1e-6)
            chosen = ratio;
    }
    return chosen;
}

// ":/pictures/task1.bmp" at 1.5 is ":/pictures/task1@1.5x.bmp".
QString renditionResource(const QString &stored, qreal ratio)
{
    const qsizetype dot = stored.lastIndexOf(u'.');
    const QString name = stored.left(dot) + QStringLiteral("@%1x").arg(ratio) + stored.mid(dot);
    return QFile::exists(name) ? name : QString();
}

bool isBlackOrWhite(QRgb colour)
{
    const QRgb opaque = colour | 0xff000000u;
    return opaque == 0xff000000u || opaque == 0xffffffffu;
}

bool isBlackAndWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!isBlackOrWhite(line[x]))
                return false;
        }
    }
    return true;
}

// A black-and-white picture is kept at one bit a pixel, a thirty-second of its decoded size;
// the conversion is exact for it. A one-bit file of black and white already is so.
QImage decoded(const QString &resource)
{
    const QImage read(resource);
    if (read.format() == QImage::Format_Mono && std::ranges::all_of(read.colorTable(), isBlackOrWhite))
        return read;
    const QImage full = read.convertToFormat(QImage::Format_RGB32);
    return isBlackAndWhite(full) ? full.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : full;
}

} // namespace

const QImage &TImage::picture() const
{
    const qreal wanted = renditionRatioFor(devicePixelRatioF());
    if (!m_picture.isNull() && wanted == m_pictureRatio)
        return m_picture;
    const QString rendition = wanted == 1 ? QString() : renditionResource(m_pictureResource, wanted);
    m_picture = decoded(rendition.isEmpty() ? m_pictureResource : rendition);
    // The slot keeps its logical size: a rendition covers it with more device pixels.
    m_picture.setDevicePixelRatio(rendition.isEmpty() ? 1 : wanted);
    m_pictureRatio = wanted;
    return m_picture;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No smoothing: where the screen is denser than the picture, it grows by repeated pixels and
    // stays two-coloured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture());
}
