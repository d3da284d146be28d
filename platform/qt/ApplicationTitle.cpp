// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ApplicationTitle.h"

#include "platform/ApplicationTitle.h"

#include <QString>

namespace {

// Titles a program from its path: the part after the last slash goes to the shared title rule,
// with this function as its lower-casing. Without a slash, lastIndexOf() gives -1 and the whole
// path is kept.
std::string lowerCase(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
}

} // namespace

QString applicationTitleFromPath(const QString &programPath)
{
    const QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    return QString::fromStdString(applicationTitleFromFileName(name.toStdString(), lowerCase));
}
