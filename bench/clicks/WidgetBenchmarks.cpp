// SPDX-License-Identifier: GPL-3.0-or-later
// One click through the real exercise window, from the mouse event that reaches its native window
// to the repaint that follows, against a click on a button of the reference window that does
// nothing. Only the click is timed; what brings the window back to the state the next click
// needs is not.
#include "bench/clicks/WidgetBenchmarks.h"

#include "bench/clicks/PaintCounter.h"
#include "bench/reference/ReferenceWindow.h"
#include "exercise/ExerciseState.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/TForm.h"
#include "window/Unit1.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int ClicksPerRepetition = 10000;

// Both windows, shown once for the whole run.
struct Windows {
    Windows()
    {
        widgetOf(form)->show();
        reference.show();
        if (!QTest::qWaitForWindowExposed(widgetOf(form)) || !QTest::qWaitForWindowExposed(&reference))
            throw std::runtime_error("The windows were not exposed");
    }

    // Made on first use, so that only a run of the widget benchmarks shows windows.
    static Windows &shown()
    {
        if (!made)
            made = std::make_unique<Windows>();
        return *made;
    }

    static inline std::unique_ptr<Windows> made;

    void enterRightAnswer()
    {
        const Task *task = TaskCatalogue::taskByNumber(state.TaskNumber);
        form.Edit3->SetText(std::to_string(task->expectedAnswer(state.OperandA, state.OperandB)));
    }

    ExerciseState state;
    TaskRandom random;
    TForm1 form{state, random};
    ReferenceWindow reference;
};

// A left click at the control's centre, delivered to its native window as the platform would,
// and everything the application does about it, repaint included.
void clickThrough(QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(window, control->rect().center()));
    QCoreApplication::processEvents();
}

// Times one click and notes how many paint events it caused.
class TimedClick {
public:
    TimedClick(benchmark::State &run, PaintCounter &paints)
        : m_run(run)
        , m_paints(paints)
    {
    }

    void operator()(QWidget *control)
    {
        const long paintsBefore = m_paints.count();
        const auto began = std::chrono::steady_clock::now();
        clickThrough(control);
        m_run.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        m_paintCount += m_paints.count() - paintsBefore;
    }

    void notePaints()
    {
        m_run.counters["paints"] =
            benchmark::Counter(static_cast<double>(m_paintCount), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_run;
    PaintCounter &m_paints;
    long m_paintCount = 0;
};

void newTaskClick(benchmark::State &run)
{
    Windows &windows = Windows::shown();
    PaintCounter paints;
    TimedClick timed(run, paints);
    for (auto _ : run) {
        timed(widgetOf(windows.form.Button1));
        if (widgetOf(windows.form.Button1)->isVisible())
            return run.SkipWithError("Button1 did not draw a task");
        windows.enterRightAnswer();
        clickThrough(widgetOf(windows.form.Button2));
    }
    timed.notePaints();
}
BENCHMARK(newTaskClick)->Name("widgets/Button1 click, new task")->UseManualTime()->Iterations(ClicksPerRepetition);

void answerCheckClick(benchmark::State &run)
{
    Windows &windows = Windows::shown();
    PaintCounter paints;
    TimedClick timed(run, paints);
    for (auto _ : run) {
        clickThrough(widgetOf(windows.form.Button1));
        windows.enterRightAnswer();
        timed(widgetOf(windows.form.Button2));
        if (!widgetOf(windows.form.Button1)->isVisible())
            return run.SkipWithError("Button2 did not take the right answer");
    }
    timed.notePaints();
}
BENCHMARK(answerCheckClick)
    ->Name("widgets/Button2 click, right answer")
    ->UseManualTime()
    ->Iterations(ClicksPerRepetition);

void referenceClick(benchmark::State &run)
{
    Windows &windows = Windows::shown();
    PaintCounter paints;
    TimedClick timed(run, paints);
    for (auto _ : run)
        timed(windows.reference.newTaskButton());
    timed.notePaints();
}
BENCHMARK(referenceClick)->Name("widgets/reference button click")->UseManualTime()->Iterations(ClicksPerRepetition);

} // namespace

void closeBenchmarkWindows()
{
    Windows::made.reset();
}
