// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <QRect>

// A place and size of the stored layout, as Qt writes it.
inline QRect qRectOf(const Rect &bounds)
{
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}
