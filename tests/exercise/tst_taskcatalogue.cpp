// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/TaskCatalogue.h"
#include "tests/common/ReferenceTasks.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <array>

namespace {

using TaskCatalogue::HighestOperand;
using TaskCatalogue::LowestOperand;
using TaskCatalogue::TaskCount;

} // namespace

// Each private slot checks one property of the catalogue, and QtTest calls a slot once for each
// row of its `_data` partner where it has one. Expected values are written out here or come from
// the tests' own reference, so an error in the catalogue cannot confirm itself. A failed QVERIFY
// or QCOMPARE leaves the slot at once, which is why size and null checks stand before the indexing
// and dereferencing that rely on them.
class TaskCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void tasksAreNumberedFromOneWithTheirOwnSlot()
    {
        // Written out here: task n shows its picture in Image n.
        const std::array<Control, 5> expectedSlots{Control::Task1Picture, Control::Task2Picture, Control::Task3Picture,
                                                   Control::Task4Picture, Control::Task5Picture};
        // Must come first: the loop runs to TaskCount and would read past the array if the
        // catalogue had more tasks than slots listed here.
        QCOMPARE(std::size_t(TaskCount), expectedSlots.size());
        for (int number = 1; number <= TaskCount; ++number) {
            const Task *task = TaskCatalogue::taskByNumber(number);
            QVERIFY(task);
            QCOMPARE(task->number, number);
            QCOMPARE(task->pictureSlot, expectedSlots[static_cast<std::size_t>(number - 1)]);
        }
    }

    // The reference of the tests in C++ is checked when it compiles; Python's is read here.
    void theTestsReferenceHasEveryTaskInPythonToo()
    {
        QFile python(QStringLiteral(KOLMIRA_PYTHON_REFERENCE));
        QVERIFY(python.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(python.readAll());
        // MultilineOption lets ^ match at each line, so only rows indented by exactly four spaces
        // count. Each quoted capture ends at the next double quote, so the texts must not contain
        // one.
        const QRegularExpression row(QStringLiteral("^    Task\\((\\d+), \"([^\"]*)\", \"([^\"]*)\""),
                                     QRegularExpression::MultilineOption);
        // Each entry holds number, formula and spoken formula; mid(1) drops the whole match that
        // capturedTexts() puts first.
        QList<QStringList> rows;
        for (const QRegularExpressionMatch &match : row.globalMatch(text))
            rows << match.capturedTexts().mid(1);
        // The search below would overlook a surplus Python row; this count does not.
        QCOMPARE(rows.size(), TaskCount);
        for (const ReferenceTask &task : ReferenceTasks) {
            const QStringList expected{QString::number(task.number),
                                       QString::fromUtf8(task.formula.data(), qsizetype(task.formula.size())),
                                       QString::fromUtf8(task.spokenFormula.data(),
                                                         qsizetype(task.spokenFormula.size()))};
            QVERIFY2(rows.contains(expected), qPrintable(expected.join(", ")));
        }
    }

    void numbersOutsideTheCatalogueSelectNoTask_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("before the first task") << 0;
        QTest::newRow("after the last") << TaskCount + 1;
        QTest::newRow("negative") << -1;
        // The extremes catch a lookup that computes number - 1 before checking its range, which
        // would overflow here.
        QTest::newRow("lowest 32-bit") << std::numeric_limits<int>::min();
        QTest::newRow("highest 32-bit") << std::numeric_limits<int>::max();
    }
    void numbersOutsideTheCatalogueSelectNoTask()
    {
        QFETCH(int, number);
        QVERIFY(!TaskCatalogue::taskByNumber(number));
    }

    void expectedAnswersAtTheExtremes_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QList<int>>("answers"); // one for each task, in order
        QTest::newRow("a = b = 19: the largest") << 19 << 19 << QList<int>{95, 418, 722, 79, 722};
        QTest::newRow("a = b = -10") << -10 << -10 << QList<int>{-50, 70, 200, -37, 200};
        QTest::newRow("a = -10, b = 19") << -10 << 19 << QList<int>{37, 157, 461, -37, -380};
        QTest::newRow("a = 19, b = -10") << 19 << -10 << QList<int>{8, 331, 461, 79, -380};
        QTest::newRow("a = 0, b = -10") << 0 << -10 << QList<int>{-30, -30, 100, 3, 0};
        QTest::newRow("a = b = 0") << 0 << 0 << QList<int>{0, 0, 0, 3, 0};
        // The rows fit 2a + 3b, a² + 3b, a² + b², 4a + 3 and 2ab. Here that gives 6 + 15 = 21, 9 +
        // 15 = 24, 9 + 25 = 34, 12 + 3 = 15 and 2 * 15 = 30.
        QTest::newRow("a = 3, b = 5") << 3 << 5 << QList<int>{21, 24, 34, 15, 30};
    }
    void expectedAnswersAtTheExtremes()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QList<int>, answers);
        // Keeps answers[number - 1] in range when a row lists too few values.
        QCOMPARE(answers.size(), TaskCount);
        for (int number = 1; number <= TaskCount; ++number)
            QCOMPARE(TaskCatalogue::taskByNumber(number)->expectedAnswer(a, b), answers[number - 1]);
    }

    void taskFourDoesNotDependOnB()
    {
        const Task *task = TaskCatalogue::taskByNumber(4);
        for (int a = LowestOperand; a <= HighestOperand; ++a) {
            for (int b = LowestOperand; b <= HighestOperand; ++b)
                QCOMPARE(task->expectedAnswer(a, b), 4 * a + 3);
        }
    }

    void everyAnswerLiesWithinTheCatalogueRange()
    {
        for (int number = 1; number <= TaskCount; ++number) {
            for (int a = LowestOperand; a <= HighestOperand; ++a) {
                for (int b = LowestOperand; b <= HighestOperand; ++b) {
                    const int answer = TaskCatalogue::taskByNumber(number)->expectedAnswer(a, b);
                    // Both ends are reached by 2ab: 2 * -10 * 19 = -380 and 2 * 19 * 19 = 722.
                    QVERIFY(answer >= -380 && answer <= 722);
                    // Only task 5 is excused from the narrower range; the lowest value listed for
                    // the others above is -50.
                    QVERIFY(number == 5 || (answer >= -99 && answer <= 999));
                }
            }
        }
    }
};

// Runs the slots without creating an application object, so they must not need an event loop or a
// window.
QTEST_APPLESS_MAIN(TaskCatalogueTest)
#include "tst_taskcatalogue.moc"
