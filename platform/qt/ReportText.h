// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

#include <vector>

// A read-only text area for a long message. The area lays out only the paragraphs it shows, so
// the message is shown in paragraphs of bounded length, broken where the message has no break of
// its own; what is copied from it is the message's own text, without those breaks.
class ReportText : public QPlainTextEdit {
public:
    ReportText(const QString &message, QWidget *parent);

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    qsizetype messagePosition(int shownPosition) const;

    // Where the shown text stops following the message one to one: from `shown` on, the shown
    // text is the message's from `message` on.
    struct Anchor {
        int shown;
        qsizetype message;
    };

    QString m_message;
    std::vector<Anchor> m_anchors;
};
