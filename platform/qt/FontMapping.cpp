// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/FontMapping.h"

#include <QString>

#include <cstdlib>
#include <cstring>

namespace {

struct FaceSubstitute {
    const char *stored;
    const char *installed;
};

// Metric-compatible faces: same advance widths, so captions take the room the layout gives them.
// Both cover Central European letters, so either charset is drawn by the same face.
constexpr FaceSubstitute FaceSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

QString installedFace(const char *storedFace)
{
    for (const FaceSubstitute &substitute : FaceSubstitutes) {
        if (std::strcmp(substitute.stored, storedFace) == 0)
            return QString::fromLatin1(substitute.installed);
    }
    return QString::fromUtf8(storedFace);
}

} // namespace

QFont fontFor(const FontSpec &spec)
{
    QFont font(installedFace(spec.face));
    font.setPixelSize(std::abs(spec.height));
    font.setBold(spec.bold);
    return font;
}
