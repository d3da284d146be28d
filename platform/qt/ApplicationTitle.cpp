// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ApplicationTitle.h"

#include <QString>

QString applicationTitleFromPath(const QString &programPath)
{
    QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}
