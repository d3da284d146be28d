// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/AnswerCheck.h"
#include "exercise/ExerciseState.h"
#include "exercise/IntConversion.h"
#include "exercise/NewTask.h"
#include "tests/common/ExerciseFakes.h"

#include "BadAnswers.h"

#include <QTest>

namespace {

// What one check did, in a form a data row can compare. `error` holds the exception's message for
// a ConversionError, a diagnostic when a failed check had already changed visibility, and is empty
// otherwise.
struct Check {
    Verdict verdict;
    QString error;
};

// A window with a task open and `answer` typed into the answer field.
RecordingWindow taskOpenWith(const std::string &answer)
{
    RecordingWindow window;
    // The first picture stands for an open task whatever `TaskNumber` the test sets. The retry
    // message is left unset, so a first wrong answer shows up as a change of visibility.
    window.visible[Control::Task1Picture] = true;
    window.visible[Control::NewTaskButton] = false;
    window.visible[Control::CheckButton] = true;
    window.texts[Field::Answer] = answer;
    return window;
}

// Infers the verdict from visibility alone, so the retry message must be hidden beforehand: a
// second wrong answer would change nothing and be reported as NoTask.
Check runCheck(ExerciseState &state, RecordingWindow &window)
{
    const auto before = window.visible;
    try {
        checkAnswer(state, window);
    } catch (const EConvertError &error) {
        // An error must come before any control changes. Returning Wrong with this text makes the
        // row fail, with the reason in the comparison.
        if (window.visible != before)
            return {Verdict::Wrong, "visibility changed before the error"};
        return {Verdict::ConversionError, QString::fromUtf8(error.what())};
    }
    if (window.visible == before)
        return {Verdict::NoTask, {}};
    // Right needs all three controls in their final state. A partial change, such as both buttons
    // visible, counts as Wrong.
    const bool right = window.visible[Control::NewTaskButton] && !window.visible[Control::CheckButton]
        && !window.visible[Control::RetryMessage];
    return {right ? Verdict::Right : Verdict::Wrong, {}};
}

} // namespace

// Lets QtTest store a Verdict in a data column. It specializes a Qt template, so it stays outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Verdict)

class AnswerCheckTest : public QObject {
    Q_OBJECT

private slots:
    void judgesTheAnswerText_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("answerIsNumber");
        QTest::addColumn<int>("charIndex");

        // Values are streamed in the order of the columns above. The strings pass through QString
        // as UTF-8, so malformed bytes would not survive the trip.
        for (const BadAnswer &row : BadAnswers) {
            QTest::newRow(row.name) << row.task << row.a << row.b << QString::fromStdString(row.typed)
                                    << QString::fromStdString(row.fieldAfter) << row.verdict
                                    << QString::fromStdString(row.error) << row.answerIsNumber << row.charIndex;
        }
    }
    void judgesTheAnswerText()
    {
        QFETCH(int, task);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, typed);
        QFETCH(QString, fieldAfter);
        QFETCH(Verdict, verdict);
        QFETCH(QString, error);
        QFETCH(bool, answerIsNumber);
        QFETCH(int, charIndex);

        ExerciseState state;
        state.TaskNumber = task;
        state.OperandA = a;
        state.OperandB = b;
        // A marker value, so a row can tell a `CharIndex` the check left alone from one it
        // assigned.
        state.CharIndex = UntouchedCharIndex;
        RecordingWindow window = taskOpenWith(typed.toStdString());

        const Check check = runCheck(state, window);

        QCOMPARE(QString::fromStdString(window.texts[Field::Answer]), fieldAfter);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.error, error);
        QCOMPARE(state.AnswerIsNumber, answerIsNumber);
        // `AnswerText` keeps what was typed even where the field itself was overwritten.
        QCOMPARE(QString::fromStdString(state.AnswerText), typed);
        QCOMPARE(state.CharIndex, charIndex);
    }

    void theFreshFieldTextIsConverted()
    {
        // Task 1 with both operands 0 expects 2·0 + 3·0 = 0. "x" is no number, so the field
        // becomes "0", and the second read makes the answer right.
        ExerciseState state{1, 0, 0, 0, false, {}};
        RecordingWindow window = taskOpenWith("x");

        checkAnswer(state, window);

        const std::vector<std::string> expected{"read Edit3",   "text Edit3 = 0", "read Edit3",
                                                "show Button1", "hide Button2",   "hide Label3"};
        QCOMPARE(window.operations, expected);
    }

    void wrongChecksKeepTheRetryMessageAndChangeNothingElse()
    {
        ExerciseState state{4, 1, 2, 0, false, {}}; // 4a + 3 = 7
        RecordingWindow window = taskOpenWith("6");

        // "70" begins with the right digit but is still wrong; "abc" is judged as 0. From the
        // second pass on, the retry message is already showing.
        for (const char *wrong : {"6", "70", "abc"}) {
            window.texts[Field::Answer] = wrong;
            // Without this, `back()` could find the "show Label3" of an earlier pass.
            window.operations.clear();
            checkAnswer(state, window);
            QCOMPARE(window.operations.back(), std::string("show Label3"));
            QVERIFY(window.visible[Control::RetryMessage]);
            QVERIFY(window.visible[Control::CheckButton]);
            QVERIFY(!window.visible[Control::NewTaskButton]);
        }
        QCOMPARE(state.TaskNumber, 4);
        QCOMPARE(state.OperandA, 1);
        QCOMPARE(state.OperandB, 2);

        // A right answer then hides the retry message.
        window.texts[Field::Answer] = "7";
        checkAnswer(state, window);
        QVERIFY(!window.visible[Control::RetryMessage]);
        QVERIFY(window.visible[Control::NewTaskButton]);
        QVERIFY(!window.visible[Control::CheckButton]);
    }

    void aConversionErrorLeavesTheWindowAsItWas()
    {
        ExerciseState state{2, 3, 4, 0, false, {}};
        // The text has the form of an integer, so it is not replaced by "0", but it exceeds
        // 2147483647 and the conversion throws.
        RecordingWindow window = taskOpenWith("99999999999");
        // Shown beforehand so that hiding it before the error would be noticed.
        window.visible[Control::RetryMessage] = true;
        const auto visible = window.visible;
        const auto texts = window.texts;

        QVERIFY_THROWS_EXCEPTION(EConvertError, checkAnswer(state, window));

        QCOMPARE(window.visible, visible);
        QCOMPARE(window.texts, texts);
    }

    void theAnswerCheckVariablesSurviveANewTask()
    {
        ExerciseState state{1, 2, 1, 0, false, {}};
        RecordingWindow window = taskOpenWith("12a");
        checkAnswer(state, window);
        // One past the three characters of "12a".
        QCOMPARE(state.CharIndex, 4);

        // The draws give the task and both operands as offsets from their lowest values.
        ScriptedRandom random({0, 0, 0});
        drawNewTask(state, window, random);

        QCOMPARE(state.CharIndex, 4);
        QCOMPARE(state.AnswerIsNumber, false);
        QCOMPARE(state.AnswerText, std::string("12a"));
    }
};

QTEST_APPLESS_MAIN(AnswerCheckTest)
#include "tst_answercheck.moc"
