// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/ScreenReaderWatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstring>

namespace {

const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
// Qt 6.4's class that connects its bridge to the accessibility bus, and its slot that reads the
// bus's status; later versions of Qt follow the status themselves.
constexpr const char *QtWatcherClass = "DBusConnection";
constexpr const char *QtReadStatus = "serviceRegistered";

} // namespace

ScreenReaderWatcher::ScreenReaderWatcher(QObject *parent)
    : QObject(parent)
{
    // QDBusConnection binds a bus signal to a slot by the slot's name only.
    QDBusConnection::sessionBus().connect(BusService, BusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                          QStringLiteral("PropertiesChanged"), this,
                                          SLOT(statusChanged(QString, QVariantMap, QStringList)));
    QAccessible::installActivationObserver(this);
}

ScreenReaderWatcher::~ScreenReaderWatcher()
{
    QAccessible::removeActivationObserver(this);
}

void ScreenReaderWatcher::accessibilityActiveChanged(bool active)
{
    if (!active)
        return;
    // A screen reader that came after the window was activated has not been told of it, nor of
    // the focus; once the bridge has registered the program, both are told as if just moved.
    QMetaObject::invokeMethod(
        this,
        [] {
            QWidget *window = QApplication::activeWindow();
            if (!window || !QAccessible::isActive())
                return;
            QAccessible::State activated;
            activated.active = true;
            QAccessibleStateChangeEvent activation(window, activated);
            QAccessible::updateAccessibility(&activation);
            QWidget *focus = window->focusWidget();
            QAccessibleEvent focused(focus ? focus : window, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        },
        Qt::QueuedConnection);
}

void ScreenReaderWatcher::noticeChildAdded(QObject *receiver, const QEvent *event)
{
    if (m_qtWatcher || event->type() != QEvent::ChildAdded)
        return;
    if (std::strcmp(receiver->metaObject()->className(), QtWatcherClass) == 0
        && receiver->metaObject()->indexOfSlot("serviceRegistered()") >= 0)
        m_qtWatcher = receiver;
}

void ScreenReaderWatcher::statusChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &)
{
    if (interfaceName != StatusInterface || QAccessible::isActive() || !m_qtWatcher)
        return;
    const auto isOn = [&changed](const QString &property) {
        QVariant value = changed.value(property);
        if (value.canConvert<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value.toBool();
    };
    if (isOn(QStringLiteral("IsEnabled")) || isOn(QStringLiteral("ScreenReaderEnabled")))
        QMetaObject::invokeMethod(m_qtWatcher, QtReadStatus, Qt::QueuedConnection);
}
