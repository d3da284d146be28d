// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AnnouncingLabel.h"
#include "platform/TLabel.h"
#include "platform/web/WebControl.h"

// A one-line plain-text label, sized by its caption and font: its element shows the caption, or
// reads as its spoken name in place of it (WindowMarkup.h). One that announces itself is said
// through its window's live region each time it is shown.
using WebLabel = AnnouncingLabel<WebControl<TLabel>>;
