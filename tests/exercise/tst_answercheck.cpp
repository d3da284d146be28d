// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/AnswerCheck.h"
#include "exercise/ExerciseState.h"
#include "exercise/IntConversion.h"
#include "exercise/NewTask.h"
#include "tests/common/ExerciseFakes.h"

#include <QTest>

namespace {

// Runs checkAnswer against a recording window and compares the field text, the visible controls
// and the state left behind with fixed expectations. The table-driven test builds a window with
// taskOpenWith and sends it through runCheck, which turns visibility changes or a thrown
// EConvertError into one Verdict. The later tests call checkAnswer directly, because they look at
// the order of operations, at repeated checks, or at what survives an error or a new task.
enum class Verdict { Right, Wrong, ConversionError, NoTask };

// The longest typed text below has 51 characters and leaves the index at 52, so 99 cannot be
// mistaken for the result of a scan.
constexpr int UntouchedIndex = 99; // CharIndex before the check, to see when the scan leaves it alone

// For ConversionError, error holds the exception's message. With Wrong it is empty unless the
// window changed before the throw, when it says so and makes the row fail.
struct Check {
    Verdict verdict;
    QString error;
};

// A window with a task open and `answer` typed into the answer field.
RecordingWindow taskOpenWith(const std::string &answer)
{
    // The picture is task 1's whatever task a row puts in the state. The retry message is not set
    // here, and runCheck depends on it starting hidden.
    RecordingWindow window;
    window.visible[Control::Task1Picture] = true;
    window.visible[Control::NewTaskButton] = false;
    window.visible[Control::CheckButton] = true;
    window.texts[Field::Answer] = answer;
    return window;
}

// Derives the verdict from visibility alone. A wrong answer is noticed because it shows the retry
// message, so with that message already visible a wrong check would look like NoTask.
Check runCheck(ExerciseState &state, RecordingWindow &window)
{
    const auto before = window.visible;
    try {
        checkAnswer(state, window);
    } catch (const EConvertError &error) {
        // A conversion error must come before any control is shown or hidden. Reporting Wrong here
        // makes the verdict comparison fail in a row that expects ConversionError.
        if (window.visible != before)
            return {Verdict::Wrong, "visibility changed before the error"};
        return {Verdict::ConversionError, QString::fromUtf8(error.what())};
    }
    if (window.visible == before)
        return {Verdict::NoTask, {}};
    // Right needs all three controls in their solved state. Any other change, a partial one
    // included, counts as Wrong.
    const bool right = window.visible[Control::NewTaskButton] && !window.visible[Control::CheckButton]
        && !window.visible[Control::RetryMessage];
    return {right ? Verdict::Right : Verdict::Wrong, {}};
}

QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

} // namespace

// Lets QVariant carry a Verdict, which the test table's column and QFETCH rely on. The macro has
// to stand at global scope, after the enum.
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
        // The columns are filled by position, so each row must stream its values in this order.
        QTest::addColumn<int>("charIndex");

        // Task 1 with a = 2, b = 1: the right answer is 7.
        const auto row = [](const char *name, const QString &typed, const QString &after, Verdict verdict,
                            bool isNumber, int index, const QString &error = {}) {
            // The lambda takes the error last so that it can default to empty, while the table
            // wants it before the number flag and the index.
            QTest::newRow(name) << 1 << 2 << 1 << typed << after << verdict << error << isNumber << index;
        };
        // Texts of zero or one character leave CharIndex alone. Longer ones end with it at their
        // length plus one, as "12a" does with 4.
        row("empty becomes 0", "", "0", Verdict::Wrong, false, UntouchedIndex);
        row("right answer", "7", "7", Verdict::Right, true, UntouchedIndex);
        row("wrong answer", "8", "8", Verdict::Wrong, true, UntouchedIndex);
        // A single minus passes as a number, so the field is not replaced by 0 and the conversion
        // itself fails.
        row("lone minus", "-", "-", Verdict::ConversionError, true, UntouchedIndex, "'-' is not a valid integer value");
        row("minus zero", "-0", "-0", Verdict::Wrong, true, 3);
        row("minus zeros", "-000", "-000", Verdict::Wrong, true, 5);
        row("leading zeros", "007", "007", Verdict::Right, true, 4);
        // The sign makes the text no number, so the field becomes 0 and is judged wrong against 7,
        // although +7 has the right value.
        row("plus sign", "+7", "0", Verdict::Wrong, false, 3);
        row("space before", " 7", "0", Verdict::Wrong, false, 3);
        row("space after", "7 ", "0", Verdict::Wrong, false, 3);
        row("letter among digits", "12a", "0", Verdict::Wrong, false, 4);
        row("two minus signs", "--3", "0", Verdict::Wrong, false, 4);
        row("minus after the first place", "5-3", "0", Verdict::Wrong, false, 4);
        row("non-ASCII digit", QString::fromUtf8("\u0667"), "0", Verdict::Wrong, false, 3); // two UTF-8 bytes
        row("non-ASCII letter after the digit", QString::fromUtf8("7\u00e9"), "0", Verdict::Wrong, false, 4);
        // Both ends of the 32-bit range convert and are merely wrong. The rows after them go one
        // beyond each end and must throw.
        row("highest 32-bit", "2147483647", "2147483647", Verdict::Wrong, true, 11);
        row("lowest 32-bit", "-2147483648", "-2147483648", Verdict::Wrong, true, 12);
        row("one above the highest", "2147483648", "2147483648", Verdict::ConversionError, true, 11,
            "'2147483648' is not a valid integer value");
        row("one below the lowest", "-2147483649", "-2147483649", Verdict::ConversionError, true, 12,
            "'-2147483649' is not a valid integer value");
        // 4294967297 is 2 to the power 32 plus 1, so a conversion that dropped the high bits would
        // judge it as 1 instead of throwing.
        row("would wrap to 1", "4294967297", "4294967297", Verdict::ConversionError, true, 11,
            "'4294967297' is not a valid integer value");
        row("long run of digits", repeated('9', 40), repeated('9', 40), Verdict::ConversionError, true, 41,
            "'" + repeated('9', 40) + "' is not a valid integer value");
        // Length alone is no overflow: 51 characters still convert to 7, and the scan ends at 52.
        row("long run of leading zeros", repeated('0', 50) + "7", repeated('0', 50) + "7", Verdict::Right, true, 52);
        row("leading zeros before the highest", "000000000002147483647", "000000000002147483647", Verdict::Wrong, true,
            22);

        // clang-format off
        QTest::newRow("four characters, task 5") << 5 << -10 << 19 << "-380" << "-380" << Verdict::Right << QString()
                                                 << true << 5;
        // With both operands 0 the expected value is 0, so the 0 that replaces the empty text is
        // judged right.
        QTest::newRow("empty is right when the value is 0") << 1 << 0 << 0 << "" << "0" << Verdict::Right << QString()
                                                           << false << UntouchedIndex;
        QTest::newRow("no task: replaced, not judged") << 0 << 0 << 0 << "abc" << "0" << Verdict::NoTask << QString()
                                                      << false << 4;
        // clang-format on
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
        state.CharIndex = UntouchedIndex;
        RecordingWindow window = taskOpenWith(typed.toStdString());

        const Check check = runCheck(state, window);

        QCOMPARE(QString::fromStdString(window.texts[Field::Answer]), fieldAfter);
        QCOMPARE(check.verdict, verdict);
        QCOMPARE(check.error, error);
        QCOMPARE(state.AnswerIsNumber, answerIsNumber);
        // AnswerText keeps what was typed even when the field itself was overwritten with 0.
        QCOMPARE(QString::fromStdString(state.AnswerText), typed);
        QCOMPARE(state.CharIndex, charIndex);
    }

    void theFreshFieldTextIsConverted()
    {
        // Both operands are 0, so the right answer is 0 and the replaced text solves the task.
        ExerciseState state{1, 0, 0, 0, false, {}};
        RecordingWindow window = taskOpenWith("x");

        checkAnswer(state, window);

        // The second read is the point: the field is read again after 0 is written, and that text
        // is converted. Converting the first reading, "x", would fail.
        const std::vector<std::string> expected{"read Edit3",   "text Edit3 = 0", "read Edit3",
                                                "show Button1", "hide Button2",   "hide Label3"};
        QCOMPARE(window.operations, expected);
    }

    void wrongChecksKeepTheRetryMessageAndChangeNothingElse()
    {
        ExerciseState state{4, 1, 2, 0, false, {}}; // 4a + 3 = 7
        RecordingWindow window = taskOpenWith("6");

        // From the second round on the retry message is already visible, so visibility cannot show
        // that the check acted. Clearing the operations first makes the last one belong to this
        // check.
        for (const char *wrong : {"6", "70", "abc"}) {
            window.texts[Field::Answer] = wrong;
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
        RecordingWindow window = taskOpenWith("99999999999");
        // Stands for an earlier wrong answer, so the test also notices an error that hides the
        // message.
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
        QCOMPARE(state.CharIndex, 4);

        // The three zeros are the draws for the task and the two operands.
        ScriptedRandom random({0, 0, 0});
        drawNewTask(state, window, random);

        QCOMPARE(state.CharIndex, 4);
        QCOMPARE(state.AnswerIsNumber, false);
        QCOMPARE(state.AnswerText, std::string("12a"));
    }
};

QTEST_APPLESS_MAIN(AnswerCheckTest)
#include "tst_answercheck.moc"
