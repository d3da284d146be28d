// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The keyboard focus made plain to see: a ring two pixels wide along the inside of the focused
// control's edge, in the text colour, which stands out strongly from the button face around it.
// Drawn inside the control, so that its place and size stay.
inline constexpr int FocusRingWidth = 2;

void paintFocusRing(QWidget *control);
