// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>

// Milliseconds on the monotonic clock, the one time base of every figure the probe takes.
inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}
