// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Qt tells assistive technology only that a control's showing changed, never its visibility; a
// screen reader that learnt a control as hidden keeps it hidden when it shows again and leaves it
// out of what it reads of the window. A control about to be shown again is given a new accessible
// object, whose states the screen reader learns afresh. Returns whether there was an old one.
bool renewAccessibleObject(QWidget *control);
