// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/FontMapping.h"

#include <QString>

#include <cstdlib>

QFont fontFor(const FontSpec &spec)
{
    const std::string_view face = substituteFace(spec.face);
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setPixelSize(std::abs(spec.height));
    font.setBold(spec.bold);
    return font;
}
