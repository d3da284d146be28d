// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtImage.h"

#include "platform/Rendition.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

QtImage::QtImage(const QString &pictureResource, QWidget *parent)
    : QtControl(parent)
    , m_pictureResource(pictureResource)
{
    setFocusPolicy(Qt::NoFocus);
}

namespace {

// A rendition of a stored picture for a denser screen: ":/pictures/task1@1.5x.bmp" beside
// ":/pictures/task1.bmp" is the picture drawn for 1.5 device pixels a pixel.
struct Rendition {
    qreal ratio = 1;
    QString resource; // empty: the stored picture itself
};

// The renditions are those the resources hold; platform/Rendition.h chooses among them.
Rendition renditionFor(const QString &stored, qreal screenRatio)
{
    if (screenRatio <= 1)
        return {};
    const QFileInfo file(stored);
    const QString stem = file.completeBaseName() + u'@';
    const QString end = QStringLiteral("x.") + file.suffix();
    std::vector<Rendition> drawn;
    for (const QString &name : QDir(file.path()).entryList({stem + u'*' + end}, QDir::Files)) {
        bool isRatio = false;
        const qreal ratio = name.mid(stem.size(), name.size() - stem.size() - end.size()).toDouble(&isRatio);
        if (isRatio)
            drawn.push_back({ratio, file.path() + u'/' + name});
    }
    std::vector<double> ratios;
    for (const Rendition &rendition : drawn)
        ratios.push_back(rendition.ratio);
    const double chosen = renditionRatioFor(ratios, screenRatio);
    const auto found = std::ranges::find(drawn, chosen, &Rendition::ratio);
    return found == drawn.end() ? Rendition{} : *found;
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
    // The format named by the file's suffix, and that alone: guessing it would load every image
    // plug-in to ask.
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage read = reader.read();
    if (read.format() == QImage::Format_Mono && std::ranges::all_of(read.colorTable(), isBlackOrWhite))
        return read;
    const QImage full = read.convertToFormat(QImage::Format_RGB32);
    return isBlackAndWhite(full) ? full.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : full;
}

} // namespace

const QImage &QtImage::picture() const
{
    const qreal screenRatio = devicePixelRatioF();
    if (!m_picture.isNull() && screenRatio == m_pictureScreenRatio)
        return m_picture;
    const Rendition wanted = renditionFor(m_pictureResource, screenRatio);
    m_picture = decoded(wanted.resource.isEmpty() ? m_pictureResource : wanted.resource);
    // The slot keeps its logical size: a rendition covers it with more device pixels.
    m_picture.setDevicePixelRatio(wanted.ratio);
    m_pictureScreenRatio = screenRatio;
    return m_picture;
}

void QtImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // No smoothing: where the screen is denser than the picture, it grows by repeated pixels and
    // stays two-coloured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), picture());
}
