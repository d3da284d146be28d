// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"
#include "platform/qt/ApplicationTitle.h"

#include <QTest>

// Checks two functions that turn one text into another: one makes a window title from a program's
// path, the other ends an error message with a full stop where it needs one. Each row gives an
// input and the exact text expected. The rows share no state, and no application object is needed.
class TitleAndReportTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromTheProgramFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("upper case with extension") << "DRILL.EXE" << "Drill";
        // The name ends at its first dot; cutting at the last would give "my.drill".
        QTest::newRow("several dots") << "my.drill.exe" << "my";
        QTest::newRow("the program's own file") << "/usr/bin/Kolmira" << "Kolmira";
        QTest::newRow("lower-case first character stays") << "/usr/bin/kolmira" << "kolmira";
        QTest::newRow("no dot: whole name, rest lower case") << "/opt/KolMira" << "Kolmira";
        // Only the characters after the first are lowered, so "kOLMIRA" does not gain a capital.
        QTest::newRow("first character keeps its case") << "kOLMIRA" << "kolmira";
        // The folders go before the dot is looked for; the other way round, the cut would fall in
        // "a.b" and lose the name.
        QTest::newRow("a dot in a folder does not count") << "/home/a.b/Drill" << "Drill";
        // The first dot is also the first character, so nothing is left and the title is empty.
        QTest::newRow("name starting with a dot") << "/home/pupil/.drill" << "";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/x/\u017dIAK.exe") << QString::fromUtf8("\u017diak");
        // clang-format on
    }
    void titleFromTheProgramFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(applicationTitleFromPath(path), title);
    }

    void fullStopAfterAMessageThatSortsAfterIt_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("letter") << "'-' is not a valid integer value" << "'-' is not a valid integer value.";
        QTest::newRow("digit") << "Code 9" << "Code 9.";
        // The slash, 0x2F, comes directly after the stop, 0x2E, so it is the nearest character
        // that still gets one.
        QTest::newRow("slash sorts after the stop") << "a/" << "a/.";
        // In UTF-8 the last byte is 0xA9, which sorts after the stop only when compared as
        // unsigned.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("zl\u00e9") << QString::fromUtf8("zl\u00e9.");
        // Equal is not after, so no second stop is added.
        QTest::newRow("already a stop") << "Done." << "Done.";
        QTest::newRow("space") << "Trailing " << "Trailing ";
        QTest::newRow("exclamation mark") << "Stop!" << "Stop!";
        QTest::newRow("quotation mark") << "\"quoted\"" << "\"quoted\"";
        QTest::newRow("closing parenthesis") << "(aside)" << "(aside)";
        QTest::newRow("comma") << "list," << "list,";
        // The hyphen, 0x2D, is the nearest character before the stop and stays as it is.
        QTest::newRow("hyphen") << "dash-" << "dash-";
        // clang-format on
    }
    void fullStopAfterAMessageThatSortsAfterIt()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ErrorReport::reportText(message.toStdString())), shown);
    }
};

QTEST_APPLESS_MAIN(TitleAndReportTest)
#include "tst_titleandreport.moc"
