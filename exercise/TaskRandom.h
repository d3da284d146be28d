// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The drill's random generator: reseeded from a clock reading on every new task, so the draws of
// one task never follow from those of the task before. The clock is injectable for tests.
class TaskRandom {
public:
    using Clock = std::function<std::uint64_t()>;

    TaskRandom();  // reads the system's high-resolution clock
    explicit TaskRandom(Clock clock);

    void reseed();
    // A uniformly distributed integer from 0 to bound - 1; bound must be at least 1.
    std::int32_t drawBelow(std::int32_t bound);

    static std::uint64_t highResolutionClockReading();

private:
    Clock m_clock;
    std::mt19937 m_engine;
};
