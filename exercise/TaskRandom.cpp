// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/TaskRandom.h"

#include <chrono>
#include <ctime>

TaskRandom::TaskRandom()
    : TaskRandom(&TaskRandom::highResolutionClockReading)
{
}

TaskRandom::TaskRandom(Clock clock)
    : m_clock(std::move(clock))
{
}

std::uint64_t TaskRandom::highResolutionClockReading()
{
#if defined(_LIBCPP_VERSION)
    // libc++'s clocks throw on a failed reading, and the error's message brings printf into the
    // program; the C library's reading in nanoseconds serves as well for a seed.
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
#else
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
#endif
}

void TaskRandom::reseed()
{
    // Both halves of the reading go into the seed, so readings that differ only in their high bits
    // still give different sequences.
    const std::uint64_t reading = m_clock();
    std::seed_seq seed{static_cast<std::uint32_t>(reading), static_cast<std::uint32_t>(reading >> 32)};
    m_engine.seed(seed);
}

std::int32_t TaskRandom::drawBelow(std::int32_t bound)
{
    return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(m_engine);
}
