// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/WindowPlacement.h"

#include <algorithm>

namespace {

// Along one axis: the start of a span `length` long from `start`, pulled back within
// [first, first + room) as little as it takes, its start last.
int fittedStart(int start, int length, int first, int room)
{
    return std::max(std::min(start, first + room - length), first);
}

} // namespace

QPoint fittedTopLeft(const QRect &outer, const QRect &available)
{
    return {fittedStart(outer.x(), outer.width(), available.x(), available.width()),
            fittedStart(outer.y(), outer.height(), available.y(), available.height())};
}
