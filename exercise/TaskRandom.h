// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/RandomSource.h"

#include <cstdint>
#include <functional>
#include <random>

// The drill's random generator: reseeded from a clock reading on every new task, so the draws of
// one task never follow from those of the task before. The clock is injectable for tests.
class TaskRandom : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    TaskRandom(); // reads the system's high-resolution clock
    explicit TaskRandom(Clock clock);

    void reseed() override;
    std::int32_t drawBelow(std::int32_t bound) override;

    static std::uint64_t highResolutionClockReading();

private:
    Clock m_clock;
    std::mt19937 m_engine;
};
