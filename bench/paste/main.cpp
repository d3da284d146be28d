// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a very large paste into the answer field: the paste itself, the conversion error's
// box that the check then opens, and the resident set the process reaches, keeps with the text in
// the field, and keeps once the field is cleared. Each paste
// runs in a fresh process, so its peak is its own; a paste of a few digits in the same run is
// the reference. Runs on any Qt platform; scripts/bench runs it on offscreen.
//
//   kolmira-bench-paste [--rounds N]      the table (3 rounds; the median of each figure)
//   kolmira-bench-paste --one LENGTH      one paste, its figures on one line
#include "bench/paste/PasteRun.h"
#include "platform/qt/TApplication.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Size {
    const char *name;
    qsizetype length;
};

const Size Sizes[] = {{"reference, 10 B", 10}, {"100 kB", 100'000}, {"1 MB", 1'000'000}, {"10 MB", 10'000'000}};

PasteFigures runOne(const QString &program, qsizetype length)
{
    QProcess child;
    child.start(program, {QStringLiteral("--one"), QString::number(length)});
    // The platform's notes on stderr are no figures; they are shown only when the run fails.
    if (!child.waitForFinished(600'000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fputs(child.readAllStandardError().constData(), stderr);
        throw std::runtime_error("A paste run failed");
    }
    const QStringList fields = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
    if (fields.size() != 5)
        throw std::runtime_error("A paste run printed no figures");
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toLongLong(), fields[3].toLongLong(),
            fields[4].toLongLong()};
}

template <class Field>
auto median(std::vector<PasteFigures> runs, Field field)
{
    std::sort(runs.begin(), runs.end(), [field](const auto &a, const auto &b) { return a.*field < b.*field; });
    return runs[runs.size() / 2].*field;
}

int table(const QString &program, int rounds)
{
    std::printf("%-16s %10s %10s %14s %14s %14s %12s\n", "paste", "paste ms", "box ms", "peak RSS MiB", "after RSS MiB",
                "kept RSS MiB", "peak/ref");
    double referencePeak = 0;
    for (const Size &size : Sizes) {
        std::vector<PasteFigures> runs;
        for (int round = 0; round < rounds; ++round)
            runs.push_back(runOne(program, size.length));
        const double peak = median(runs, &PasteFigures::peakKiB) / 1024.0;
        if (referencePeak == 0)
            referencePeak = peak;
        std::printf("%-16s %10.1f %10.1f %14.1f %14.1f %14.1f %12.2f\n", size.name,
                    median(runs, &PasteFigures::pasteMs), median(runs, &PasteFigures::boxMs), peak,
                    median(runs, &PasteFigures::afterKiB) / 1024.0, median(runs, &PasteFigures::keptKiB) / 1024.0,
                    peak / referencePeak);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    // The application object takes no command line, as the program takes none; the benchmark's
    // own options are read here. Without them a child would run the whole table again.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    try {
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--one")) {
            const PasteFigures figures = measurePaste(arguments[2].toLongLong());
            std::printf("%.3f %.3f %lld %lld %lld", figures.pasteMs, figures.boxMs, figures.peakKiB, figures.afterKiB,
                        figures.keptKiB);
            return 0;
        }
        int rounds = 3;
        if (arguments.size() == 3 && arguments[1] == QLatin1String("--rounds"))
            rounds = std::max(1, arguments[2].toInt());
        return table(QCoreApplication::applicationFilePath(), rounds);
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
