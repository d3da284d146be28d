// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QtLabel;

// A label that announces itself, as assistive technology sees it: a notification that holds the
// label's text, which a screen reader speaks unasked each time it is shown.
namespace AccessibleNotice {

// The interface for `label`; nullptr for a label that does not announce itself.
QAccessibleInterface *interfaceFor(QtLabel *label);

} // namespace AccessibleNotice
