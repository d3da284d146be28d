// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

// A picture slot: its picture at natural size from its top-left corner, clipped to the slot; on a
// denser screen the rendition drawn for that density, never a smoothed enlargement.
class TImage : public TControl {};
