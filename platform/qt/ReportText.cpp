// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ReportText.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace {

// characters: a paragraph this long takes a few milliseconds to lay out
constexpr qsizetype LongestParagraph = 1024;

bool isParagraphBreak(QChar character)
{
    return character == QLatin1Char('\n') || character == QLatin1Char('\r') || character == QChar::ParagraphSeparator;
}

} // namespace

ReportText::ReportText(const QString &message, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_message(message)
{
    QString shown;
    shown.reserve(message.size() + message.size() / LongestParagraph);
    m_anchors.push_back({0, 0});
    qsizetype paragraph = 0;
    for (qsizetype at = 0; at < message.size(); ++at) {
        const QChar character = message.at(at);
        // A break never goes between the halves of a character outside the BMP.
        if (paragraph >= LongestParagraph && !isParagraphBreak(character) && !character.isLowSurrogate()) {
            shown += QLatin1Char('\n');
            m_anchors.push_back({static_cast<int>(shown.size()), at});
            paragraph = 0;
        }
        shown += character;
        paragraph = isParagraphBreak(character) ? 0 : paragraph + 1;
        // The document would take a CR LF pair as one paragraph break; the CR alone is one.
        if (character == QLatin1Char('\r') && at + 1 < message.size() && message.at(at + 1) == QLatin1Char('\n')) {
            ++at;
            m_anchors.push_back({static_cast<int>(shown.size()), at + 1});
        }
    }
    setPlainText(shown);
}

qsizetype ReportText::messagePosition(int shownPosition) const
{
    const auto after = std::upper_bound(m_anchors.begin(), m_anchors.end(), shownPosition,
                                        [](int position, const Anchor &anchor) { return position < anchor.shown; });
    const Anchor &anchor = *std::prev(after);
    return std::clamp<qsizetype>(anchor.message + (shownPosition - anchor.shown), 0, m_message.size());
}

QMimeData *ReportText::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const qsizetype start = messagePosition(selection.selectionStart());
    const qsizetype end = messagePosition(selection.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_message.mid(start, end - start));
    return data;
}
