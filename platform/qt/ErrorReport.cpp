// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/qt/QtTranslations.h"
#include "platform/qt/ReportText.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int TextWidth = 480; // px: what a message box's text comfortably takes in one line
constexpr int MaxLines = 8;

constexpr qsizetype LongMessage = 200; // characters: past this, the label is not even measured
// characters of a message spoken whole; of a longer one, its beginning and its end are spoken
constexpr qsizetype SpokenWhole = 120;
constexpr qsizetype SpokenEnd = 40;

bool fitsAsALabel(const QString &message, const QFontMetrics &metrics)
{
    if (message.size() > LongMessage)
        return false;
    const QStringList words = message.split(QLatin1Char(' '));
    return std::all_of(words.begin(), words.end(),
                       [&metrics](const QString &word) { return metrics.horizontalAdvance(word) <= TextWidth; });
}

// What a screen reader says of a message it cannot read from a label: the message itself, or of a
// very long one its beginning and end with a mark of what was left out between them.
QString spokenMessage(const QString &message)
{
    if (message.size() <= SpokenWhole)
        return message;
    const qsizetype begin = SpokenWhole - SpokenEnd;
    return message.left(begin) + QString::fromUtf8(" … ") + message.right(SpokenEnd);
}

// A label cannot break a run of digits, and a very long message would make the box taller than
// the screen. Such a message is shown in a read-only text area of bounded size that wraps anywhere
// and scrolls; the box keeps its text, icon and single button.
void fitLongMessage(QMessageBox &box, const QString &message)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!label || !grid || fitsAsALabel(message, label->fontMetrics()))
        return;

    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    label->hide();

    auto *area = new ReportText(message, &box);
    area->setObjectName(QStringLiteral("ErrorReportText"));
    area->setReadOnly(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setBackgroundRole(QPalette::Window);
    area->viewport()->setAutoFillBackground(false);
    // Breaking anywhere lays out a run of many thousand digits quickly; breaking at word
    // boundaries first takes seconds on such a run.
    area->setWordWrapMode(QTextOption::WrapAnywhere);
    const QSize screen = box.screen() ? box.screen()->availableSize() : QSize(800, 600);
    const int margins = 2 * static_cast<int>(area->document()->documentMargin());
    area->setFixedSize(std::min(TextWidth, screen.width() / 2),
                       std::min(MaxLines * area->fontMetrics().lineSpacing() + margins, screen.height() / 3));
    grid->addWidget(area, row, column, rowSpan, columnSpan);
    // A screen reader reads a message box from its labels and passes over a text area: the box
    // describes itself with the message instead.
    box.setAccessibleDescription(spokenMessage(message));
}

} // namespace

void ErrorReport::show(const std::string &title, const std::string &utf8Message)
{
    const QString message = QString::fromStdString(utf8Message);
    QtTranslations::installForUser();
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QPointer<QWidget> previousFocus = QApplication::focusWidget();

    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), message, QMessageBox::Ok, previouslyActive);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    fitLongMessage(box, message);
    box.exec();

    if (previouslyActive)
        previouslyActive->activateWindow();
    if (previousFocus && previousFocus->isVisible())
        previousFocus->setFocus(Qt::ActiveWindowFocusReason);
}

void ErrorReport::showStartupFailure(const std::string &message)
{
    QtTranslations::installForUser();
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(startupFailureTitle), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ApplicationError"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
