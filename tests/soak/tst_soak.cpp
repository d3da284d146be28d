// SPDX-License-Identifier: GPL-3.0-or-later
// The real exercise window driven through 10,000 tasks as a pupil would go through them: a new
// task, a wrong answer, an answer that cannot be converted (its error box dismissed) and the right
// answer; afterwards every control must be as Task solved gives it, and no memory may be lost.
// With KOLMIRA_SOAK_SCREEN_READER set (under_screen_reader.py sets it, on an X server with the
// accessibility bus and a client listening), it goes through fewer tasks with Qt's accessibility
// bridge up, as under a screen reader, without the error box, and the same growth per task is
// allowed: there the box stays open long enough to be drawn, and what Qt keeps of its drawn icons
// would hide what the window itself keeps.
#include "exercise/ExerciseState.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/TForm.h"
#include "tests/common/PictureSlots.h"
#include "tests/common/ReferenceTasks.h"
#include "tests/common/TestSupport.h"
#include "window/Unit1.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

const bool UnderScreenReader = qEnvironmentVariableIsSet("KOLMIRA_SOAK_SCREEN_READER");
// Each key goes by the accessibility bus there, which takes some ten times longer.
const int Tasks = UnderScreenReader ? 1200 : 10000;
using TaskCatalogue::TaskCount;
constexpr int WarmUpTasks = 200;
// bytes of memory over the tasks after the warm-up: 1 MiB for 9,800 tasks; twice that under the
// screen reader, where what the bus's messages hold at the moment of a reading varies by tens of
// KiB, while a control's accessible object that leaks when it is renewed costs some 0.4 KiB a task
const long long AllowedGrowth =
    (UnderScreenReader ? 2 : 1) * 1024LL * 1024 * (Tasks - WarmUpTasks) / (10000 - WarmUpTasks);

#if defined(__SANITIZE_ADDRESS__)
#define KOLMIRA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLMIRA_UNDER_ASAN 1
#endif
#endif
#ifdef KOLMIRA_UNDER_ASAN
constexpr bool UnderAddressSanitizer = true; // g++ and clang, each in its own way
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// The memory this process holds, in bytes: its resident set, or under the screen reader what it
// has allocated. The resident set there hides a slow growth for a long while: the accessibility
// bus's messages leave freed memory behind that the growth takes up first.
long long memoryInUse()
{
    if (UnderScreenReader) {
        // What the bus has still to deliver is not kept: it is let through first.
        QTest::qWait(300);
        return static_cast<long long>(mallinfo2().uordblks);
    }
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

// The task's value by the tests' reference rather than the catalogue.
int valueOf(int task, int a, int b)
{
    const ReferenceTask *reference = referenceTask(task);
    return reference ? static_cast<int>(reference->value(a, b)) : 0;
}

// Texts that have the form of an integer but no 32-bit value, taken in turn.
const std::array<QString, 4> Unconvertible{
    QStringLiteral("-"),
    QStringLiteral("2147483648"),
    QStringLiteral("-2147483649"),
    QStringLiteral("99999999999999999999"),
};

// Qt's offscreen platform warns that it cannot pass on size hints for every message box it shows;
// 20,000 of those would drown the test's own messages.
QtMessageHandler qtHandler = nullptr;

void withoutOffscreenSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    qtHandler(type, context, message);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private:
    ExerciseState state;
    std::uint64_t clockReading = 0;
    // The real generator; its clock counts, so a run can be repeated exactly.
    TaskRandom random{[this] { return ++clockReading; }};
    std::unique_ptr<TForm1> form;
    MessageBoxDismisser dismisser;
    long long inUseAfterWarmUp = -1;
    long long inUseAtEnd = -1;
    QString lastRightAnswer;
    // The accessible objects of the controls shown again each task, as the last task left them.
    std::array<QAccessible::Id, 2> lastAccessibleIds{};

    QList<QtImage *> pictureSlots() const { return pictureSlotsOf(*form); }

    void answer(const QString &text)
    {
        // Under the screen reader each key goes by the accessibility bus first and reaches the
        // field later, and the window is active again some time after the error box closed. So
        // the pupil clicks into the field once the window is back, and waits for what was typed.
        QVERIFY(QTest::qWaitForWindowActive(widgetOf(*form)));
        QTest::mouseClick(widgetOf(form->Edit3), Qt::LeftButton);
        widgetOf(form->Edit3)->selectAll();
        QTest::keyClicks(widgetOf(form->Edit3), text);
        if (!QTest::qWaitFor([&] { return widgetOf(form->Edit3)->text() == text; }))
            QCOMPARE(widgetOf(form->Edit3)->text(), text);
        QTest::mouseClick(widgetOf(form->Button2), Qt::LeftButton);
    }

    // Task open, the retry message as `retryShown` says.
    void expectTaskOpen(int task, bool retryShown)
    {
        for (QtImage *slot : pictureSlots())
            QCOMPARE(slot->isVisible(), slot == pictureSlots()[task - 1]);
        QVERIFY(!widgetOf(form->Button1)->isVisible());
        QVERIFY(widgetOf(form->Button2)->isVisible());
        QCOMPARE(widgetOf(form->Label3)->isVisible(), retryShown);
    }

    // Task solved, every one of the fourteen controls.
    void expectTaskSolved(int task, int a, int b, const QString &answerField)
    {
        for (QtImage *slot : pictureSlots())
            QCOMPARE(slot->isVisible(), slot == pictureSlots()[task - 1]);
        QCOMPARE(widgetOf(form->Edit1)->text(), QString::number(a));
        QCOMPARE(widgetOf(form->Edit2)->text(), QString::number(b));
        QCOMPARE(widgetOf(form->Edit3)->text(), answerField);
        for (QtEdit *edit : {widgetOf(form->Edit1), widgetOf(form->Edit2), widgetOf(form->Edit3)})
            QVERIFY(edit->isVisible());
        QVERIFY(widgetOf(form->Button1)->isVisible());
        QCOMPARE(widgetOf(form->Button1)->text(), QString::fromUtf8("Ďalšiu úlohu"));
        QVERIFY(!widgetOf(form->Button2)->isVisible());
        QVERIFY(!widgetOf(form->Label3)->isVisible());
        QCOMPARE(widgetOf(form->Label1)->text(), QString("o"));
        QCOMPARE(widgetOf(form->Label2)->text(), QString("="));
        for (QtLabel *label : {widgetOf(form->Label1), widgetOf(form->Label2), widgetOf(form->Label4)})
            QVERIFY(label->isVisible());
        QCOMPARE(widgetOf(form->Label3)->text(), QString::fromUtf8("Nesprávne, skúste znovu."));
        QCOMPARE(widgetOf(form->Button2)->text(), QString("Skontroluj"));
    }

    // The check button and the retry message, both shown again in this task, are new objects to
    // assistive technology: a screen reader learns them afresh.
    void expectNewAccessibleObjects()
    {
        const std::array<QAccessible::Id, 2> ids{QAccessible::uniqueId(
                                                     QAccessible::queryAccessibleInterface(widgetOf(form->Button2))),
                                                 QAccessible::uniqueId(
                                                     QAccessible::queryAccessibleInterface(widgetOf(form->Label3)))};
        QVERIFY(ids[0] != lastAccessibleIds[0]);
        QVERIFY(ids[1] != lastAccessibleIds[1]);
        lastAccessibleIds = ids;
    }

    void oneTask(int n)
    {
        QTest::mouseClick(widgetOf(form->Button1), Qt::LeftButton);
        const int task = state.TaskNumber;
        QVERIFY2(task >= 1 && task <= TaskCount, qPrintable(QString::number(task)));
        bool aIsNumber = false, bIsNumber = false;
        const int a = widgetOf(form->Edit1)->text().toInt(&aIsNumber);
        const int b = widgetOf(form->Edit2)->text().toInt(&bIsNumber);
        const auto inRange = [](int operand) {
            return operand >= TaskCatalogue::LowestOperand && operand <= TaskCatalogue::HighestOperand;
        };
        QVERIFY(aIsNumber && bIsNumber && inRange(a) && inRange(b));
        QCOMPARE(widgetOf(form->Edit3)->text(), QString());
        expectTaskOpen(task, false);
        if (QTest::currentTestFailed())
            return;
        const int value = valueOf(task, a, b);

        // Wrong: a number off by one to five, or (when the value is not 0) a text that becomes "0".
        const bool asText = n % 3 == 2 && value != 0;
        const QString wrong = asText ? QStringLiteral("%1x").arg(value) : QString::number(value + 1 + n % 5);
        answer(wrong);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(widgetOf(form->Edit3)->text(), asText ? QStringLiteral("0") : wrong);
        expectTaskOpen(task, true);
        if (QTest::currentTestFailed())
            return;
        if (UnderScreenReader)
            expectNewAccessibleObjects();

        if (!UnderScreenReader)
            answerUnconvertible(task, n);
        if (QTest::currentTestFailed())
            return;

        // Right, now and then with leading zeros.
        QString right = QString::number(value);
        if (n % 4 == 3)
            right = value < 0 ? "-00" + QString::number(-value) : "00" + right;
        answer(right);
        if (QTest::currentTestFailed())
            return;
        expectTaskSolved(task, a, b, right);
        lastRightAnswer = right;
    }

    void answerUnconvertible(int task, int n)
    {
        const QString &unconvertible = Unconvertible[static_cast<std::size_t>(n) % Unconvertible.size()];
        SeenBox box;
        dismisser.armFor(box);
        answer(unconvertible);
        dismisser.disarm();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(box.seen);
        QCOMPARE(box.text, "'" + unconvertible + "' is not a valid integer value.");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(widgetOf(form->Edit3)->text(), unconvertible);
        expectTaskOpen(task, true);
    }

private slots:
    void initTestCase()
    {
        qtHandler = qInstallMessageHandler(withoutOffscreenSizeHintWarnings);
        form = std::make_unique<TForm1>(state, random);
        widgetOf(*form)->show();
        widgetOf(*form)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(widgetOf(*form)));
        if (UnderScreenReader)
            QVERIFY2(QTest::qWaitFor(&QAccessible::isActive, 20000), "Qt's accessibility bridge never came up");
    }

    void tenThousandTasksEachWrongUnconvertibleAndRight()
    {
        std::array<int, TaskCount + 1> drawn{};
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < Tasks; ++n) {
            oneTask(n);
            if (QTest::currentTestFailed()) {
                qWarning("at task %d of %d: task %d, a = %d, b = %d", n + 1, Tasks, state.TaskNumber, state.OperandA,
                         state.OperandB);
                return;
            }
            ++drawn[static_cast<std::size_t>(state.TaskNumber)];
            if (n + 1 == WarmUpTasks)
                inUseAfterWarmUp = memoryInUse();
        }
        inUseAtEnd = memoryInUse();
        QStringList perTask;
        for (int task = 1; task <= TaskCount; ++task)
            perTask << QString::number(drawn[static_cast<std::size_t>(task)]);
        qInfo("%d tasks in %lld ms; drawn per task from 1: %s; %s after the warm-up %lld KiB, at the end %lld KiB",
              Tasks, clock.elapsed(), qPrintable(perTask.join(' ')), UnderScreenReader ? "allocated" : "resident",
              inUseAfterWarmUp / 1024, inUseAtEnd / 1024);

        // Every task came up, about equally often.
        for (int task = 1; task <= TaskCount; ++task)
            QVERIFY2(drawn[static_cast<std::size_t>(task)] > Tasks / TaskCount * 8 / 10,
                     qPrintable(QString::number(task)));
        expectTaskSolved(state.TaskNumber, state.OperandA, state.OperandB, lastRightAnswer);
    }

    void noMemoryWasLost()
    {
        if (UnderAddressSanitizer)
            QSKIP("Under AddressSanitizer the memory held says nothing: LeakSanitizer looks for lost memory");
        if (inUseAtEnd < 0)
            QFAIL("The soak did not get to its end");
        QVERIFY(inUseAfterWarmUp > 0);
        QVERIFY2(inUseAtEnd - inUseAfterWarmUp < AllowedGrowth,
                 qPrintable(QString("grew by %1 KiB").arg((inUseAtEnd - inUseAfterWarmUp) / 1024)));
    }

    void cleanupTestCase() { form.reset(); }
};

KOLMIRA_TEST_MAIN(SoakTest)
#include "tst_soak.moc"
