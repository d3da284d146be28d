// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Median and spread of a sample. The spread is the interquartile range, which a few outliers of
// a shared, noisy machine do not move.
struct Summary {
    double median = NAN;
    double lowerQuartile = NAN;
    double upperQuartile = NAN;
    double minimum = NAN;
    double maximum = NAN;
    std::size_t count = 0;
};

// The value below which a `fraction` of the sorted sample lies, interpolated between neighbours.
inline double quantileOfSorted(const std::vector<double> &sorted, double fraction)
{
    if (sorted.empty())
        return NAN;
    const double position = fraction * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] * (1.0 - weight) + sorted[above] * weight;
}

inline Summary summarize(std::vector<double> sample)
{
    Summary summary;
    summary.count = sample.size();
    if (sample.empty())
        return summary;
    std::sort(sample.begin(), sample.end());
    summary.median = quantileOfSorted(sample, 0.5);
    summary.lowerQuartile = quantileOfSorted(sample, 0.25);
    summary.upperQuartile = quantileOfSorted(sample, 0.75);
    summary.minimum = sample.front();
    summary.maximum = sample.back();
    return summary;
}
