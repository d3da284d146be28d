// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QDBusPendingCallWatcher;
class QEvent;

// Brings Qt's accessibility up when a screen reader starts after the program, and back when the
// accessibility bus is started again. Qt 6.4 reads the accessibility bus's status once, when it
// first finds the bus; after that a screen reader turned on later, or a bus started again, would
// find a silent window. This watches the status and, when it turns on while the program is not on
// the current accessibility bus, connects Qt's bridge to that bus as Qt does at start, then tells
// the screen reader of the window. Every call it makes to the status owner is asynchronous, so a
// status owner that stops answering cannot hold up the window.
class ScreenReaderWatcher : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit ScreenReaderWatcher(QObject *parent);
    ~ScreenReaderWatcher() override;

    // Sees every child Qt adds to an object, to find Qt's watcher and its bridge as they are
    // made: they are objects of their own, reachable from nowhere else.
    void noticeChildAdded(QObject *receiver, const QEvent *event);

private Q_SLOTS:
    void statusChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &invalidated);

private:
    void accessibilityActiveChanged(bool active) override;
    void launcherChanged(const QString &oldOwner);
    bool onCurrentBus() const;
    void readStatus();
    void statusRead(QDBusPendingCallWatcher *call);
    void askForAddress();
    void connectTo(const QString &address);
    void joinBus(const QString &address);
    void announceWindow();

    QPointer<QObject> m_qtWatcher;
    QPointer<QObject> m_bridge;
    bool m_reading = false;
    bool m_readAgain = false;
    bool m_joining = false;
    // The launcher of the bus Qt's bridge is on has gone since it joined.
    bool m_busGone = false;
};
