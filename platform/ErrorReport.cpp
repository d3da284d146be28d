// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

// Prepares the text of a failure and shows it in a modal box that hands the focus back when it
// closes. show displays its message unchanged, so a caller that wants the closing stop passes it
// through reportText first.
QString ErrorReport::reportText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ErrorReport::show(const QString &title, const QString &message)
{
    // exec runs an event loop in which these widgets may be destroyed; a QPointer then becomes
    // null.
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QPointer<QWidget> previousFocus = QApplication::focusWidget();

    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, previouslyActive);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (previouslyActive)
        previouslyActive->activateWindow();
    if (previousFocus && previousFocus->isVisible())
        previousFocus->setFocus(Qt::ActiveWindowFocusReason);
}
