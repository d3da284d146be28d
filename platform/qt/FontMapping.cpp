// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/FontMapping.h"

#include <QString>

#include <cstdlib>

// Builds the font from the substitute face and the height's magnitude, so -13 and 13 both give 13
// pixels.
QFont fontFor(const StoredFont &stored)
{
    const std::string_view face = substituteFace(stored.face);
    QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
    font.setPixelSize(std::abs(stored.height));
    font.setBold(stored.bold);
    return font;
}
