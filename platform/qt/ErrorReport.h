// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace ErrorReport {

// The message as the report shows it: a "." is appended when the last character sorts after ".".
QString reportText(const QString &message);

// A modal error box with one OK button, the message shown as plain text. Returns when it is
// dismissed; the window that was active, and its focus, are active again then.
void show(const QString &title, const QString &message);

} // namespace ErrorReport
