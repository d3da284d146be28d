// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleFactory.h"

#include "platform/qt/QtEdit.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/TForm.h"
#include "platform/qt/accessibility/AccessibleClientArea.h"
#include "platform/qt/accessibility/AccessibleEdit.h"
#include "platform/qt/accessibility/AccessibleNotice.h"
#include "platform/qt/accessibility/AccessibleWindow.h"

#include <QAccessibleWidget>

namespace {

// Qt asks the factory installed last first, and its own for its widgets was installed with the
// application object, so this one is asked before Qt's for every object that has no interface
// yet. Each object is taken for what it is, whatever class name Qt asks by, in this order; one
// that is none of these gets Qt's own interface.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    // The window, which Qt would present as a mere client area.
    if (auto *window = dynamic_cast<TForm::Native *>(object))
        return new AccessibleWindow(window);
    // The area that holds the controls, with one picture for all of its picture slots.
    if (QAccessibleInterface *area = AccessibleClientArea::interfaceFor(object))
        return area;
    // A picture slot on its own is a picture, not a plain widget.
    if (auto *slot = dynamic_cast<QtImage *>(object))
        return new QAccessibleWidget(slot, QAccessible::Graphic);
    if (auto *label = dynamic_cast<QtLabel *>(object))
        return AccessibleNotice::interfaceFor(label);
    if (auto *edit = dynamic_cast<QtEdit *>(object))
        return AccessibleEdit::interfaceFor(edit);
    return nullptr;
}

} // namespace

void AccessibleFactory::install()
{
    QAccessible::installFactory(interfaceFor);
}
