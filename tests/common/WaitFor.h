// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

// Polls `condition` until it holds or `milliseconds` have passed, for tests that watch another
// process from outside; returns whether it held.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qSleep(50);
    }
    return true;
}
