// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QApplication;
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
    // Listens to the application's events until it has found Qt's watcher, or has given up on it
    // when the first window shows without it; only on the Qt it was written for (see the
    // definition).
    explicit ScreenReaderWatcher(QApplication *application);
    ~ScreenReaderWatcher() override;

    // Whether it found Qt's watcher, and whether it listens for it still.
    bool foundQtWatcher() const { return m_qtWatcher; }
    bool listening() const { return m_listening; }

protected:
    // Sees every child Qt adds to an object, to find Qt's watcher as it is made: an object of its
    // own, reachable from nowhere else.
    bool eventFilter(QObject *receiver, QEvent *event) override;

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
    void stopListening();
    void findBridge();

    QApplication *m_application;
    bool m_listening = false;
    QPointer<QObject> m_qtWatcher;
    QPointer<QObject> m_bridge;
    bool m_reading = false;
    bool m_readAgain = false;
    bool m_joining = false;
    // The launcher of the bus Qt's bridge is on has gone since it joined.
    bool m_busGone = false;
};
