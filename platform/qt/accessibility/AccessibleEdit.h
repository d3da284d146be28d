// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QtEdit;

// An edit field as assistive technology sees it: as Qt presents a line edit, except that its
// text, cursor and selection are those of the field's whole text, however little of it the line
// edit holds, and that the text is one run of attributes. Qt reports an empty run at every
// offset; a screen reader that reads a field run by run then leaves out characters.
namespace AccessibleEdit {

QAccessibleInterface *interfaceFor(QtEdit *field);

} // namespace AccessibleEdit
