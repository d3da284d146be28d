// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

// Says something to assistive technology on behalf of a window, without showing anything: a
// notification that exists only for assistive technology and is shown anew with each message,
// which is what a screen reader speaks unasked.
class Announcer {
public:
    explicit Announcer(QWidget *window);
    ~Announcer();
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    void announce(const QString &message);

private:
    QWidget *m_window;
    QString m_message;
    QAccessible::Id m_noticeId = 0; // registered when first needed: only while Qt's accessibility is on
};
