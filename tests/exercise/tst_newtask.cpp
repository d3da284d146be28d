// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/ExerciseState.h"
#include "exercise/NewTask.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"
#include "tests/common/ExerciseFakes.h"

#include <QTest>

#include <set>

namespace {

using TaskCatalogue::HighestOperand;
using TaskCatalogue::LowestOperand;
using TaskCatalogue::OperandCount;
using TaskCatalogue::TaskCount;

// Runs drawNewTask with scripted draws to pin down its exact calls, window operations and state,
// then with TaskRandom to check the range and repeatability of real draws. A scripted draw counts
// from 0: the first selects the task with that number plus one, and the next two are added to
// LowestOperand to give a and b. Each click uses three draws, so a script needs three numbers per
// click.
QString below(int bound)
{
    return QString("below %1").arg(bound);
}

// Gives QCOMPARE a QStringList, for which a failure names the first differing index and both
// values.
QStringList toQt(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const std::string &line : lines)
        result << QString::fromStdString(line);
    return result;
}

} // namespace

class NewTaskTest : public QObject {
    Q_OBJECT

private slots:
    void oneClickReseedsDrawsAndChangesTheWindowInOrder()
    {
        ExerciseState state;
        RecordingWindow window;
        ScriptedRandom random({2, 0, OperandCount - 1}); // task 3, the lowest a, the highest b

        drawNewTask(state, window, random);

        // Pins the reseed before the draws and the task before the operands. Another order would
        // hand the scripted numbers to the wrong variables.
        QCOMPARE(toQt(random.calls),
                 QStringList({"reseed", below(TaskCount), below(OperandCount), below(OperandCount)}));
        QCOMPARE(state.TaskNumber, 3);
        QCOMPARE(state.OperandA, LowestOperand);
        QCOMPARE(state.OperandB, HighestOperand);
        // The slots written out, not taken from the catalogue: the test checks the catalogue's order.
        const QStringList expected{"show Image3",
                                   "hide Image1",
                                   "hide Image2",
                                   "hide Image4",
                                   "hide Image5",
                                   "hide Button1",
                                   "text Edit1 = " + QString::number(LowestOperand),
                                   "text Edit2 = " + QString::number(HighestOperand),
                                   "text Edit3 = ",
                                   "show Button2"};
        // The whole list is compared, so an extra, missing or reordered operation fails too.
        QCOMPARE(toQt(window.operations), expected);
    }

    void operandsAreWrittenAsDecimalText_data()
    {
        QTest::addColumn<int>("operand");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative, with its minus sign") << -10 << "-10";
        QTest::newRow("zero as one digit") << 0 << "0";
        QTest::newRow("two digits") << 19 << "19";
    }
    void operandsAreWrittenAsDecimalText()
    {
        QFETCH(int, operand);
        QFETCH(QString, text);
        ExerciseState state;
        RecordingWindow window;
        // Undoes the offset that drawNewTask adds, so an operand equal to LowestOperand needs draw
        // 0. The same draw serves a and b, which checks both fields with one row.
        const int draw = operand - LowestOperand;
        ScriptedRandom random({0, draw, draw});

        drawNewTask(state, window, random);

        QCOMPARE(QString::fromStdString(window.texts[Field::OperandA]), text);
        QCOMPARE(QString::fromStdString(window.texts[Field::OperandB]), text);
    }

    // No task -> Task open; Task solved -> Task open, the same task again included.
    void everyClickLeavesTheDrawnTaskOpen_data()
    {
        QTest::addColumn<int>("firstTask");
        QTest::addColumn<int>("secondTask");
        QTest::newRow("task 5, then task 1") << 5 << 1;
        // The picture to show is already visible here, and it must not be hidden as a leftover of
        // the previous task.
        QTest::newRow("task 2 twice") << 2 << 2;
        QTest::newRow("task 1, then task 5") << 1 << 5;
    }
    void everyClickLeavesTheDrawnTaskOpen()
    {
        QFETCH(int, firstTask);
        QFETCH(int, secondTask);
        ExerciseState state;
        RecordingWindow window;
        // Two clicks of three draws each. The second click's operands differ from the first's, so
        // stale values would be caught at the end.
        ScriptedRandom random({firstTask - 1, 12, 13, secondTask - 1, 14, 15});

        for (int task : {firstTask, secondTask}) {
            drawNewTask(state, window, random);
            QCOMPARE(state.TaskNumber, task);
            // In the second round the first task's picture is still visible from before, so this
            // also checks that it gets hidden when the task changes.
            for (const Task &other : TaskCatalogue::Tasks)
                QCOMPARE(window.visible[other.pictureSlot], other.number == task);
            QVERIFY(!window.visible[Control::NewTaskButton]);
            QVERIFY(window.visible[Control::CheckButton]);
            QCOMPARE(window.texts[Field::Answer], std::string());

            // The pupil solves it and leaves an answer behind: Task solved.
            window.texts[Field::Answer] = "42";
            // Sets the solved state by hand, without checkAnswer, so the next click starts with a
            // filled answer field and the buttons swapped.
            window.visible[Control::NewTaskButton] = true;
            window.visible[Control::CheckButton] = false;
        }
        QCOMPARE(state.OperandA, LowestOperand + 14);
        QCOMPARE(state.OperandB, LowestOperand + 15);
    }

    void leavesTheRetryMessageAndTheAnswerCheckAlone()
    {
        ExerciseState state;
        state.CharIndex = 7;
        state.AnswerIsNumber = true;
        state.AnswerText = "12a";
        RecordingWindow window;
        window.visible[Control::RetryMessage] = true;
        ScriptedRandom random({0, 0, 0});

        drawNewTask(state, window, random);

        QCOMPARE(state.CharIndex, 7);
        QCOMPARE(state.AnswerIsNumber, true);
        QCOMPARE(state.AnswerText, std::string("12a"));
        QVERIFY(window.visible[Control::RetryMessage]);
        // Visibility alone would miss a needless show of a message that is already visible, so the
        // recorded operations are searched for its name as well.
        for (const std::string &operation : window.operations)
            QVERIFY2(operation.find("Label3") == std::string::npos, operation.c_str());
    }

    void realDrawsCoverEveryTaskAndOperandAndNothingElse()
    {
        std::uint64_t reading = 0;
        // A counter replaces the clock, so successive readings differ and yet the draws are the
        // same on each run of the test.
        TaskRandom random([&reading] { return ++reading; });
        ExerciseState state;
        RecordingWindow window;
        std::set<int> tasks;
        std::set<int> operands;

        // 3000 clicks give 3000 task draws and 6000 operand draws, collected in sets that ignore
        // repeats.
        for (int click = 0; click < 3000; ++click) {
            drawNewTask(state, window, random);
            tasks.insert(state.TaskNumber);
            operands.insert(state.OperandA);
            operands.insert(state.OperandB);
        }

        std::set<int> allTasks;
        for (const Task &task : TaskCatalogue::Tasks)
            allTasks.insert(task.number);
        // Comparing sets for equality works both ways: a task that never came up fails, and so
        // does a number outside the catalogue.
        QCOMPARE(tasks, allTasks);
        std::set<int> allOperands;
        for (int value = LowestOperand; value <= HighestOperand; ++value)
            allOperands.insert(value);
        QCOMPARE(operands, allOperands);
    }

    void reseedingFromTheSameReadingRepeatsTheDraws()
    {
        std::uint64_t reading = 0x1234'5678'9abc'def0;
        // The reading is captured by reference, so changing the variable later changes what the
        // next reseed sees.
        TaskRandom random([&reading] { return reading; });
        auto threeDraws = [&random] {
            random.reseed();
            // Braces evaluate their elements from left to right, so the three draws keep their
            // order in the list.
            return QList<int>{random.drawBelow(5), random.drawBelow(30), random.drawBelow(30)};
        };

        const QList<int> first = threeDraws();
        // Without an effective reseed the second call would continue the sequence instead of
        // starting it again.
        QCOMPARE(threeDraws(), first);

        // Readings that differ only in their high half give other draws.
        QList<QList<int>> others;
        for (int i = 1; i <= 8; ++i) {
            // Adds 1 to the upper 32 bits and leaves the lower half at 0x9abcdef0, so a seed made
            // from the lower half alone would repeat the first draws all eight times.
            reading += std::uint64_t{1} << 32;
            others << threeDraws();
        }
        // One differing result is enough, because two different seeds may give the same three
        // small numbers by chance.
        QVERIFY(std::any_of(others.begin(), others.end(), [&first](const QList<int> &d) { return d != first; }));
    }
};

QTEST_APPLESS_MAIN(NewTaskTest)
#include "tst_newtask.moc"
