// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where the new task's draws come from.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void reseed() = 0;
    // A uniformly distributed integer from 0 to bound - 1; bound must be at least 1.
    virtual std::int32_t drawBelow(std::int32_t bound) = 0;
};
