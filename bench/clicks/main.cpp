// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one click: the exercise logic alone, and the whole click through the real window.
// Runs on any Qt platform; scripts/bench runs it on offscreen. Google Benchmark's own options
// (--benchmark_filter, --benchmark_repetitions ...) come after the defaults below and win.
#include "bench/clicks/FigureTable.h"
#include "bench/clicks/WidgetBenchmarks.h"
#include "platform/qt/TApplication.h"

#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);

    std::vector<char *> arguments{argv[0]};
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char minimumTime[] = "--benchmark_min_time=0.1";
    arguments.insert(arguments.end(), {repetitions, interleaving, minimumTime});
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    const std::string newTaskClick = "widgets/Button1 click, new task";
    const std::string checkClick = "widgets/Button2 click, right answer";
    FigureTable table({
        {newTaskClick, "widgets/reference button click"},
        {checkClick, "widgets/reference button click"},
        {"logic/new task", newTaskClick},
        {"logic/answer check/right answer", checkClick},
        {"logic/answer check/wrong answer", checkClick},
        {"logic/answer check/not a number", checkClick},
        {"logic/answer check/out of range", checkClick},
    });
    benchmark::RunSpecifiedBenchmarks(&table);
    closeBenchmarkWindows();
    benchmark::Shutdown();
    return table.failed() ? 1 : 0;
}
