// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ErrorReport.h"

class QString;
class QWidget;

namespace ErrorReport {

// The report's text and box of platform/ErrorReport.h on Qt's strings. The box is a QMessageBox,
// modal to the whole application, its button in the user's language.
QString reportText(const QString &message);
void show(const QString &title, const QString &message);

} // namespace ErrorReport
