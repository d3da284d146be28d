// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ReportText.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

// Checks that ReportText shows a long message in short paragraphs and still copies it unchanged.
// One test selects a stretch of the document, copies it and compares the clipboard with the same
// stretch of the message; the other walks the paragraphs and joins them again. Both compare with
// the message itself, so a character added or lost at a break shows up.
class ReportTextTest : public QObject {
    Q_OBJECT

private slots:
    void copyingGivesTheMessageAsItIs_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("from"); // the selection, from the start of `from` to the end of `to`
        QTest::addColumn<QString>("to");
        const QString digits = QString("0123456789").repeated(500);
        QTest::newRow("a run of digits, whole") << "'" + digits + "' is not a valid integer value."
                                                << "'"
                                                << "value.";
        // The selection starts and ends inside the text: 4 + 3000 + 2 = 3006 characters are
        // expected, with no line break among them.
        QTest::newRow("a run of digits, in part") << QString(3000, 'x') + "FROM" + QString(3000, 'y') + "TO"
                                                  << "FROM"
                                                  << "TO";
        // The LF and the CR LF must each come back as they were, 2537 characters in all.
        QTest::newRow("its own line breaks, one where a break would go")
            << QString(1024, 'a') + "\n" + QString(1500, 'b') + "\r\n" + QString(10, 'c') << "a"
            << "c";
        QTest::newRow("a CR LF pair before a long run")
            << "x\r\n" + QString(2000, 'd') + "TO" + QString(2000, 'e') << "x"
            << "TO";
        QTest::newRow("a short message") << QString("'-' is not a valid integer value.") << "'"
                                         << "value.";
    }

    void copyingGivesTheMessageAsItIs()
    {
        QFETCH(QString, message);
        QFETCH(QString, from);
        QFETCH(QString, to);
        ReportText area(message, nullptr);

        // This search ignores case while indexOf() below heeds it, so a row's texts must not also
        // occur in another case.
        QTextCursor start = area.document()->find(from);
        // Searching backward from the end finds the last occurrence, the one lastIndexOf() takes
        // below.
        const QTextCursor end =
            area.document()->find(to, area.document()->characterCount(), QTextDocument::FindBackward);
        QVERIFY(!start.isNull() && !end.isNull());
        QTextCursor selection(area.document());
        // The first call drops the old anchor, the second keeps the new one, so the selection
        // spans both positions.
        selection.setPosition(start.selectionStart());
        selection.setPosition(end.selectionEnd(), QTextCursor::KeepAnchor);
        area.setTextCursor(selection);
        area.copy();

        const qsizetype first = message.indexOf(from);
        const qsizetype last = message.lastIndexOf(to) + to.size();
        QCOMPARE(QGuiApplication::clipboard()->text(), message.mid(first, last - first));
    }

    void aLongRunIsShownWholeInShortParagraphs_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "'" + QString(100000, '9') + "' is not a valid integer value.";
        // Every other paragraph would end between the two halves of a character.
        QTest::newRow("characters outside the BMP") << "x" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(5000);
    }

    // The area lays out only what it shows as long as no paragraph is long.
    void aLongRunIsShownWholeInShortParagraphs()
    {
        QFETCH(QString, message);
        ReportText area(message, nullptr);
        QString shown;
        int longest = 0;
        for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
            // front() needs a paragraph that is not empty, and text() leaves out the break, so the
            // rows here hold no line breaks of their own.
            QVERIFY2(!block.text().front().isLowSurrogate(), qPrintable(QString::number(block.blockNumber())));
            shown += block.text();
            // length() counts the paragraph separator too, hence the 1 taken off.
            longest = std::max(longest, block.length() - 1);
        }
        QCOMPARE(shown, message);
        QVERIFY2(longest <= 1025, qPrintable(QString::number(longest)));
    }
};

QTEST_MAIN(ReportTextTest)
#include "tst_reporttext.moc"
