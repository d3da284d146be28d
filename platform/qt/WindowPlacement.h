// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

// Where a window whose outer frame is `outer` goes so that it stays within `available`, the
// screen's area left by panels: where it is, if it fits there; otherwise moved on each side just
// far enough to fit. Never resized: a window larger than the area keeps its top-left corner in it.
QPoint fittedTopLeft(const QRect &outer, const QRect &available);
