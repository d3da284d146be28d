// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/clicks/FigureTable.h"

#include "bench/common/Statistics.h"

#include <algorithm>
#include <cstdio>

// Gathers the time per click from benchmark runs as they are reported and prints the table once at
// the end. ReportRuns files the runs under their function name and Finalize summarises them, so a
// ratio can use a reference whose runs came later. A run with an error adds no sample but sets the
// flag that failed() returns.
FigureTable::FigureTable(std::map<std::string, std::string> references)
    : m_references(std::move(references))
{
}

bool FigureTable::ReportContext(const Context &)
{
    return true;
}

void FigureTable::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        const std::string name = run.run_name.function_name;
        if (run.error_occurred) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), run.error_message.c_str());
            m_failed = true;
            continue;
        }
        // Google Benchmark also reports aggregate rows, which would count as extra samples; zero
        // iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0)
            continue;
        if (std::find(m_order.begin(), m_order.end(), name) == m_order.end())
            m_order.push_back(name);
        Sample &sample = m_samples[name];
        // The accumulated time is in seconds for the iterations together: 0.002 s over 10000
        // iterations gives 200 ns.
        sample.nanoseconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9);
        // Later repetitions overwrite the counter, so the table shows the last one's value.
        for (const auto &[counter, value] : run.counters)
            sample.counters[counter] = value.value;
    }
}

void FigureTable::Finalize()
{
    std::sort(m_order.begin(), m_order.end());
    std::printf("%-40s %-28s %-14s %s\n", "per click", "median ns [IQR]", "ratio", "against");
    for (const std::string &name : m_order) {
        const Summary summary = summarize(m_samples[name].nanoseconds);
        char figure[64];
        std::snprintf(figure, sizeof figure, "%.0f [%.0f–%.0f]", summary.median, summary.lowerQuartile,
                      summary.upperQuartile);
        std::string ratio = "";
        std::string against = "";
        // count() looks without inserting, so a reference that was filtered out leaves the ratio
        // blank instead of gaining an empty sample.
        if (const auto reference = m_references.find(name);
            reference != m_references.end() && m_samples.count(reference->second)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.3g",
                          summary.median / summarize(m_samples[reference->second].nanoseconds).median);
            ratio = text;
            against = reference->second;
        }
        std::string notes;
        for (const auto &[counter, value] : m_samples[name].counters) {
            char text[48];
            std::snprintf(text, sizeof text, "  (%s per click: %.1f)", counter.c_str(), value);
            notes += text;
        }
        std::printf("%-40s %-28s %-14s %s%s\n", name.c_str(), figure, ratio.c_str(), against.c_str(), notes.c_str());
    }
    const std::size_t repetitions = m_order.empty() ? 0 : m_samples[m_order.front()].nanoseconds.size();
    std::printf("(%zu repetitions each, run in random interleaved order; ratios are of medians)\n", repetitions);
}
