// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StoredFont.h"

#include <QFont>

// The installed face that stands in for the stored one, at the stored pixel height.
QFont fontFor(const StoredFont &stored);
