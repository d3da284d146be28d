// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/Announcer.h"

#include "platform/qt/accessibility/AccessibleLeaf.h"

#include <QWidget>

namespace {

// The notification itself. It points to the announcer's message instead of copying it, so one
// object serves every message and its name is whatever was announced last.
class Notice : public AccessibleLeaf {
public:
    Notice(const QWidget *window, const QString *message)
        : m_window(window)
        , m_message(message)
    {
    }

    bool isValid() const override { return windowInterface() != nullptr; }
    QWindow *window() const override { return m_window->windowHandle(); }
    QAccessibleInterface *parent() const override { return windowInterface(); }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? *m_message : QString(); }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Always showing while the window is: a screen reader speaks it when told it is shown again.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_window->isVisible();
        return state;
    }

private:
    // Asked of Qt each time instead of kept, since Qt may delete the window's interface before
    // this object.
    QAccessibleInterface *windowInterface() const
    {
        return QAccessible::queryAccessibleInterface(const_cast<QWidget *>(m_window));
    }

    const QWidget *m_window;
    const QString *m_message;
};

} // namespace

Announcer::Announcer(QWidget *window)
    : m_window(window)
{
}

Announcer::~Announcer()
{
    // Zero means that nothing was ever announced while accessibility was on. The notice goes
    // before m_message, to which it points.
    if (m_noticeId)
        QAccessible::deleteAccessibleInterface(m_noticeId);
}

void Announcer::announce(const QString &message)
{
    // A message that comes while accessibility is off is dropped, not kept for later.
    if (!QAccessible::isActive())
        return;
    // Stored before the event is sent, because whoever hears the event asks the notice for its
    // name and must find the new text.
    m_message = message;
    if (!m_noticeId)
        m_noticeId = QAccessible::registerAccessibleInterface(new Notice(m_window, &m_message));
    QAccessibleEvent shown(QAccessible::accessibleInterface(m_noticeId), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
