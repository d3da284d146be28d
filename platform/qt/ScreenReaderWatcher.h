// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QEvent;

// Brings Qt's accessibility up when a screen reader starts after the program. Qt 6.4 reads the
// accessibility bus's status once, when it first finds the bus, and never again, so a screen
// reader turned on later would find a silent window. This watches the status for changes and,
// when it turns on, has Qt's own watcher read it again, which brings the bridge up as at start.
class ScreenReaderWatcher : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit ScreenReaderWatcher(QObject *parent);
    ~ScreenReaderWatcher() override;

    // Sees every child Qt adds to an object, to find Qt's watcher as it is made: it is an
    // object of its own, reachable from nowhere else.
    void noticeChildAdded(QObject *receiver, const QEvent *event);

private Q_SLOTS:
    void statusChanged(const QString &interfaceName, const QVariantMap &changed, const QStringList &invalidated);

private:
    void accessibilityActiveChanged(bool active) override;

    QPointer<QObject> m_qtWatcher;
};
