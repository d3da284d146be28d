// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleRenewal.h"

#include <QAccessible>
#include <QWidget>

#include <QtGui/private/qaccessiblecache_p.h>

// Qt's private interface, as Qt 6 has it: a later Qt may keep its cache otherwise. The soak test
// run under a screen reader is what shows the renewal still leaves nothing behind.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 2, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0),
              "check what renewAccessibleObject undoes against this Qt's accessibility cache");

bool renewAccessibleObject(QWidget *control)
{
    if (!QAccessible::isActive())
        return false;
    QAccessibleCache *cache = QAccessibleCache::instance();
    const QAccessible::Id old = cache->idForObject(control);
    if (!old)
        return false;
    // Deleting the accessible object drops every entry the cache kept for the control, but the
    // cache goes on listening for the control's destruction, once more for each object it ever
    // kept for it: a control shown again twice a task would pile those up for as long as it lives.
    QAccessible::deleteAccessibleInterface(old);
    QObject::disconnect(control, &QObject::destroyed, cache, nullptr);
    return true;
}
