// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AnnouncingLabel.h"
#include "platform/TLabel.h"
#include "platform/null/NullControl.h"

// A label's caption. One that announces itself is said through its window each time it is
// shown, as a new platform's label tells assistive technology.
using NullLabel = AnnouncingLabel<NullControl<TLabel>>;
