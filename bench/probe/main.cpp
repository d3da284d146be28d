// SPDX-License-Identifier: GPL-3.0-or-later
// Measures programs from outside, as the X server sees them:
//   kolmira-probe startup [--rounds N] [--warmup N] [--settle MS] [--trace] --baseline NAME NAME=COMMAND...
//     starts each program in turn, N rounds in a rotating order, and reports the time from exec
//     to the window's map and to its first frame, and the peak resident set once settled.
//     COMMAND is split at spaces; leading VARIABLE=value words set the program's environment.
#include "bench/common/Statistics.h"
#include "bench/probe/ScreenWatch.h"
#include "bench/probe/WindowedProgram.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Launches the named programs over several rounds and prints a table of medians, quartiles and
// ratios. parse fills Options, runStartup loops over rounds and programs, and measureOnce does one
// launch and appends its figures to the vectors kept under the program's name. Figures are
// appended round by round, so the same index in two programs' vectors stands for the same round,
// which the ratios depend on. One ScreenWatch serves the whole run, and failures travel as
// exceptions to main.
constexpr double WindowTimeoutMs = 20000;

struct Options {
    std::string mode;
    int rounds = 21;
    // Warm-up rounds run like the others, but their figures are not kept.
    int warmup = 2;
    double settleMs = 500;
    bool trace = false;
    std::string baseline;
    // A vector of pairs keeps the order of the command line, which the table's rows follow; the
    // map of samples sorts by name instead.
    std::vector<std::pair<std::string, std::vector<std::string>>> programs;
};

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> words;
    std::stringstream stream(text);
    std::string word;
    // Neighbouring separators yield empty words, which are dropped, so two spaces count as one.
    // Quotes have no effect, so a word cannot contain the separator.
    while (std::getline(stream, word, separator)) {
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

Options parse(int argc, char **argv)
{
    if (argc < 2)
        throw std::runtime_error("Usage: kolmira-probe startup ... (see the top of main.cpp)");
    Options options;
    options.mode = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        // Moves i on to the value, so the loop does not read it as an option; `word` is a copy and
        // still names the option in the error.
        const auto value = [&] {
            if (++i >= argc)
                throw std::runtime_error(word + " needs a value");
            return std::string(argv[i]);
        };
        // A word that is no option is split at its first '=': "x=A=1 prog" gives the name x and
        // the command words A=1 and prog, while "=prog" is refused.
        if (word == "--rounds")
            options.rounds = std::stoi(value());
        else if (word == "--warmup")
            options.warmup = std::stoi(value());
        else if (word == "--settle")
            options.settleMs = std::stod(value());
        else if (word == "--baseline")
            options.baseline = value();
        else if (word == "--trace")
            options.trace = true;
        else if (const auto equals = word.find('='); equals != std::string::npos && equals > 0)
            options.programs.emplace_back(word.substr(0, equals), split(word.substr(equals + 1), ' '));
        else
            throw std::runtime_error("Unknown argument " + word);
    }
    return options;
}

double mebibytes(long kibibytes)
{
    return static_cast<double>(kibibytes) / 1024.0;
}

std::string figure(const Summary &summary, const char *format)
{
    char text[96];
    // The format is used three times in one pattern: with %.1f, a median of 12.3 and quartiles of
    // 11.8 and 13.0 give 12.3 [11.8–13.0].
    const std::string pattern = std::string(format) + " [" + format + "–" + format + "]";
    std::snprintf(text, sizeof text, pattern.c_str(), summary.median, summary.lowerQuartile, summary.upperQuartile);
    return text;
}

struct StartupSample {
    std::vector<double> mapped, painted, cpu, peak;
};

void measureOnce(ScreenWatch &screen, const Options &options, const std::vector<std::string> &command,
                 StartupSample *into)
{
    WindowedProgram program(screen, command, WindowTimeoutMs, options.trace);
    program.idle(options.settleMs);
    // Read before close, because /proc has no entry for the process once it is reaped.
    const ResidentSet memory = program.program().residentSet();
    program.close();
    if (!into)
        return;
    into->mapped.push_back(program.mappedAfterMs());
    into->painted.push_back(program.paintedAfterMs());
    into->cpu.push_back(program.cpuUntilPaintedMs());
    into->peak.push_back(mebibytes(memory.peakKiB));
}

std::vector<double> ratios(const std::vector<double> &values, const std::vector<double> &baseline)
{
    std::vector<double> result;
    // Pairs the figures of the same round, so a slow spell of the machine weighs on both programs:
    // 30 ms against 20 ms gives 1.5. It stops at the end of the shorter list.
    for (std::size_t i = 0; i < values.size() && i < baseline.size(); ++i)
        result.push_back(values[i] / baseline[i]);
    return result;
}

int runStartup(const Options &options)
{
    if (options.programs.empty())
        throw std::runtime_error("Name the programs to start as NAME=COMMAND");
    ScreenWatch screen;
    std::map<std::string, StartupSample> samples;
    const std::size_t count = options.programs.size();
    for (int round = 0; round < options.warmup + options.rounds; ++round) {
        const bool counted = round >= options.warmup;
        // The order turns every round, so no program always follows the same one.
        for (std::size_t k = 0; k < count; ++k) {
            // With three programs, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0.
            const auto &[name, command] = options.programs[(k + static_cast<std::size_t>(round)) % count];
            measureOnce(screen, options, command, counted ? &samples[name] : nullptr);
        }
    }

    const std::string baseline = options.baseline.empty() ? options.programs.front().first : options.baseline;
    // References into a std::map stay valid when later lookups insert entries.
    const StartupSample &base = samples[baseline];
    const char *const columns = "%-16s %-19s %-19s %-17s %-19s %-17s %-19s %s\n";
    std::printf(columns, "program", "to map ms", "to frame ms", "frame ratio", "CPU to frame ms", "CPU ratio",
                "peak RSS MiB", "RSS ratio");
    for (const auto &[name, command] : options.programs) {
        const StartupSample &sample = samples[name];
        std::printf(columns, name.c_str(), figure(summarize(sample.mapped), "%.1f").c_str(),
                    figure(summarize(sample.painted), "%.1f").c_str(),
                    figure(summarize(ratios(sample.painted, base.painted)), "%.2f").c_str(),
                    figure(summarize(sample.cpu), "%.1f").c_str(),
                    figure(summarize(ratios(sample.cpu, base.cpu)), "%.2f").c_str(),
                    figure(summarize(sample.peak), "%.1f").c_str(),
                    figure(summarize(ratios(sample.peak, base.peak)), "%.2f").c_str());
    }
    std::printf("(%d rounds after %d warm-up rounds; median [interquartile range]; ratios are per round, "
                "against %s; peak RSS is VmHWM after settling)\n",
                options.rounds, options.warmup, baseline.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const Options options = parse(argc, argv);
        if (options.mode == "startup")
            return runStartup(options);
        throw std::runtime_error("Unknown mode " + options.mode);
    } catch (const std::exception &error) {
        // The exceptions std::stoi and std::stod throw for a malformed number also end up here.
        std::fprintf(stderr, "kolmira-probe: %s\n", error.what());
        return 1;
    }
}
