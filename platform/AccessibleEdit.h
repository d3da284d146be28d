// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

class QObject;
class QString;

// An edit field as assistive technology sees it: Qt's own line edit interface, except that its
// text, cursor and selection are those of the field's whole text, however little of it the line
// edit holds, and that the text is one run of attributes. Qt reports an empty run at every offset; a screen reader that
// reads a field run by run then leaves out characters.
namespace AccessibleEdit {

// The interface for one of our edit fields; nullptr for any other object.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object);

} // namespace AccessibleEdit
