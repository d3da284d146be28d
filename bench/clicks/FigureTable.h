// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Collects every repetition of every benchmark and prints one line per benchmark: the median
// time per click, its interquartile range, and the ratio of medians against a named reference.
class FigureTable : public benchmark::BenchmarkReporter {
public:
    // Which benchmark each one is compared with; those not named are compared with none.
    explicit FigureTable(std::map<std::string, std::string> references);

    bool ReportContext(const Context &context) override;
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    bool failed() const { return m_failed; }

private:
    struct Sample {
        std::vector<double> nanoseconds;
        std::map<std::string, double> counters;
    };

    std::map<std::string, std::string> m_references;
    std::vector<std::string> m_order;
    std::map<std::string, Sample> m_samples;
    bool m_failed = false;
};
