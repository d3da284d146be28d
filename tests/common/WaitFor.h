// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

// Polls `condition` until it holds or `milliseconds` have passed, pausing with `pause` between
// looks; returns whether it held.
template <class Pause>
bool pollUntil(const std::function<bool()> &condition, int milliseconds, Pause pause)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        pause();
    }
    return true;
}

// For tests that watch another process from outside.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000)
{
    return pollUntil(condition, milliseconds, [] { QTest::qSleep(50); });
}

// The same for a test that serves the other process meanwhile, as the owner of the clipboard it
// pastes from does.
inline bool waitServing(const std::function<bool()> &condition, int milliseconds = 10000)
{
    return pollUntil(condition, milliseconds, [] { QTest::qWait(50); });
}
