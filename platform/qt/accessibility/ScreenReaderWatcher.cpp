// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/ScreenReaderWatcher.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstring>
#include <thread>

namespace {

const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString StatusInterface = QStringLiteral("org.a11y.Status");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// What this leans on of Qt 6.4's accessibility bridge, which has no public interface for it.
// Its object that connects the bridge to the accessibility bus, with the slot that takes the
// bus's address and the signal that turns the bridge on; the name of that connection; the bridge
// and the objects it serves on the accessibility bus, with their paths. Later versions of Qt follow
// the status themselves.
constexpr const char *QtWatcherClass = "DBusConnection";
constexpr const char *QtWatcherSlot = "connectA11yBus(QString)";
constexpr const char *QtConnectToBus = "connectA11yBus";
constexpr const char *QtTurnOn = "enabledChanged";
constexpr const char *QtBridgeClass = "QSpiAccessibleBridge";
constexpr const char *QtCacheClass = "QSpiDBusCache";
const QString QtConnectionName = QStringLiteral("a11y");
const QString AccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString CachePath = QStringLiteral("/org/a11y/atspi/cache");
const QString DeviceEventControllerPath = QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");
// The registry of the accessibility bus, where an application embeds its root.
const QString Registry = QStringLiteral("org.a11y.atspi.Registry");
const QString RegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// A status property counts only as the D-Bus boolean it is: any other type is a fault of the
// sender, not "on".
bool isTrue(const QVariantMap &properties, const QString &name)
{
    const QVariant value = properties.value(name);
    return value.metaType().id() == QMetaType::Bool && value.toBool();
}

bool screenReaderOn(const QVariantMap &status)
{
    return isTrue(status, QStringLiteral("IsEnabled")) || isTrue(status, QStringLiteral("ScreenReaderEnabled"));
}

// Written for Qt 6.4, whose private classes and slots above it leans on. Qt 6.5 renamed the
// watcher (QAtSpiDBusConnection) and reads the status itself; on any Qt but 6.4 the hook stays
// out, and tst_qthooks fails, so that an upgrade of Qt shows whether this is still needed.
constexpr bool WrittenForThisQt = QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0);

} // namespace

ScreenReaderWatcher::ScreenReaderWatcher(QApplication *application)
    : QObject(application)
    , m_application(application)
{
    if (!WrittenForThisQt)
        return;
    // Qt makes its watcher with its accessibility bridge, when the first control is made; until
    // then the application's events are seen here.
    m_application->installEventFilter(this);
    m_listening = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // QDBusConnection binds a bus signal to a slot by the slot's name only.
    bus.connect(BusService, BusPath, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                SLOT(statusChanged(QString, QVariantMap, QStringList)));
    auto *launcher = new QDBusServiceWatcher(BusService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(launcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &oldOwner, const QString &) { launcherChanged(oldOwner); });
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
    // Qt turns accessibility on first and sets its bridge up on the bus right after.
    QMetaObject::invokeMethod(this, &ScreenReaderWatcher::findBridge, Qt::QueuedConnection);
    announceWindow();
}

void ScreenReaderWatcher::announceWindow()
{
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

bool ScreenReaderWatcher::eventFilter(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget *>(receiver)->isWindow()) {
        // Qt has made its bridge before any window shows; whatever was not found by now is not there.
        stopListening();
        return false;
    }
    if (event->type() != QEvent::ChildAdded || std::strcmp(receiver->metaObject()->className(), QtWatcherClass) != 0
        || receiver->metaObject()->indexOfSlot(QtWatcherSlot) < 0)
        return false;
    m_qtWatcher = receiver;
    stopListening();
    // Qt's watcher reads the status again whenever the launcher comes back, with two calls that
    // wait for the launcher on this thread. This watcher does that without waiting; once Qt's
    // watcher is made, its own follow-up is cut off.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_qtWatcher)
                return;
            for (auto *watcher : m_qtWatcher->findChildren<QDBusServiceWatcher *>(Qt::FindDirectChildrenOnly))
                disconnect(watcher, nullptr, m_qtWatcher, nullptr);
        },
        Qt::QueuedConnection);
    return false;
}

void ScreenReaderWatcher::stopListening()
{
    if (!m_listening)
        return;
    m_application->removeEventFilter(this);
    m_listening = false;
}

void ScreenReaderWatcher::findBridge()
{
    // Qt's bridge serves the device event controller itself, on the connection of Qt's name.
    if (m_bridge)
        return;
    QObject *served = QDBusConnection(QtConnectionName).objectRegisteredAt(DeviceEventControllerPath);
    if (served && std::strcmp(served->metaObject()->className(), QtBridgeClass) == 0)
        m_bridge = served;
}

void ScreenReaderWatcher::launcherChanged(const QString &oldOwner)
{
    // The launcher that went took its bus with it, and whatever Qt's bridge had there.
    if (!oldOwner.isEmpty())
        m_busGone = true;
    readStatus();
}

bool ScreenReaderWatcher::onCurrentBus() const
{
    return QAccessible::isActive() && !m_busGone && QDBusConnection(QtConnectionName).isConnected();
}

void ScreenReaderWatcher::statusChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &)
{
    if (interfaceName != StatusInterface || !screenReaderOn(changed) || onCurrentBus())
        return;
    // The signal only says that the status may have turned on; the status itself decides.
    readStatus();
}

void ScreenReaderWatcher::readStatus()
{
    // One read at a time, and one more for whatever changed meanwhile, however many signals come.
    if (m_reading) {
        m_readAgain = true;
        return;
    }
    m_reading = true;
    QDBusMessage read =
        QDBusMessage::createMethodCall(BusService, BusPath, PropertiesInterface, QStringLiteral("GetAll"));
    read << StatusInterface;
    auto *call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &ScreenReaderWatcher::statusRead);
}

void ScreenReaderWatcher::statusRead(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    m_reading = false;
    const QDBusPendingReply<QVariantMap> status = *call;
    if (status.isValid() && screenReaderOn(status.value()) && !onCurrentBus()) {
        askForAddress();
        return;
    }
    if (m_readAgain) {
        m_readAgain = false;
        readStatus();
    }
}

void ScreenReaderWatcher::askForAddress()
{
    if (m_joining || !m_qtWatcher)
        return;
    m_joining = true;
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(BusService, BusPath, BusService, QStringLiteral("GetAddress"));
    auto *call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answered) {
        answered->deleteLater();
        const QDBusPendingReply<QString> address = *answered;
        if (!address.isValid() || address.value().isEmpty()) {
            m_joining = false;
            return;
        }
        connectTo(address.value());
    });
}

void ScreenReaderWatcher::connectTo(const QString &address)
{
    // The connection of Qt's name to a bus that is gone would be found again by that name.
    findBridge();
    QDBusConnection::disconnectFromBus(QtConnectionName);
    // Connecting waits for the bus to greet; on a thread of its own, a bus that never does holds
    // up nothing. Qt's watcher then finds the connection by its name.
    QPointer<ScreenReaderWatcher> watcher(this);
    std::thread([watcher, address] {
        const bool connected = QDBusConnection::connectToBus(address, QtConnectionName).isConnected();
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [watcher, address, connected] {
                if (!watcher)
                    return;
                watcher->m_joining = false;
                if (connected)
                    watcher->joinBus(address);
            },
            Qt::QueuedConnection);
    }).detach();
}

void ScreenReaderWatcher::joinBus(const QString &address)
{
    if (!m_qtWatcher)
        return;
    const bool bridgeUp = QAccessible::isActive() && m_bridge;
    // Qt's watcher takes the connection of its name as the bridge's.
    QMetaObject::invokeMethod(m_qtWatcher, QtConnectToBus, Q_ARG(QString, address));
    m_busGone = false;
    if (!bridgeUp) {
        // As when Qt finds a screen reader at start: the bridge comes up on that connection and
        // registers the program; the window is announced once it is active.
        QMetaObject::invokeMethod(m_qtWatcher, QtTurnOn, Q_ARG(bool, true));
        return;
    }

    // The bridge is up but serves a bus that is gone: it serves the new one, listens to its
    // registry and embeds the program there, as it did on the first.
    QDBusConnection bus(QtConnectionName);
    const auto trees = m_bridge->findChildren<QDBusVirtualObject *>(Qt::FindDirectChildrenOnly);
    for (QDBusVirtualObject *tree : trees) {
        bus.registerVirtualObject(AccessiblePath, tree, QDBusConnection::SubPath);
        bus.connect(Registry, RegistryPath, Registry, QStringLiteral("EventListenerRegistered"), tree,
                    SLOT(eventListenerRegistered(QString, QString)));
        bus.connect(Registry, RegistryPath, Registry, QStringLiteral("EventListenerDeregistered"), tree,
                    SLOT(eventListenerDeregistered(QString, QString)));
    }
    bus.registerObject(DeviceEventControllerPath, m_bridge, QDBusConnection::ExportAdaptors);
    for (QObject *child : m_bridge->children()) {
        if (std::strcmp(child->metaObject()->className(), QtCacheClass) == 0)
            bus.registerObject(CachePath, child, QDBusConnection::ExportAdaptors);
    }

    QDBusMessage embed = QDBusMessage::createMethodCall(Registry, RootPath, QStringLiteral("org.a11y.atspi.Socket"),
                                                        QStringLiteral("Embed"));
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(RootPath);
    root.endStructure();
    embed << QVariant::fromValue(root);
    auto *call = new QDBusPendingCallWatcher(bus.asyncCall(embed), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *embedded) {
        embedded->deleteLater();
        // The bridge sends only the events someone listens to; it asks the new registry which.
        if (m_bridge) {
            for (QDBusVirtualObject *tree : m_bridge->findChildren<QDBusVirtualObject *>(Qt::FindDirectChildrenOnly))
                QMetaObject::invokeMethod(tree, "eventListenerRegistered", Q_ARG(QString, {}), Q_ARG(QString, {}));
        }
        announceWindow();
    });
}
