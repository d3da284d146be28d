// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleNotice.h"

#include "platform/qt/QtLabel.h"
#include "platform/qt/accessibility/AccessibleLeaf.h"

#include <QAccessibleWidget>

namespace {

// The text of a label that announces itself, as the one thing inside its notification: screen
// readers speak a notification that appears as the labels it holds.
class NoticeText : public AccessibleInnerLeaf {
public:
    NoticeText(QAccessibleInterface *notice, const QLabel *label)
        : AccessibleInnerLeaf(notice)
        , m_label(label)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? m_label->text() : QString();
    }
    QRect rect() const override { return parent()->rect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return parent()->state(); }

private:
    const QLabel *m_label;
};

// Qt tells assistive technology whenever a control is shown; a notification is what a screen
// reader speaks then, unasked.
class Notice : public QAccessibleWidget {
public:
    explicit Notice(QLabel *label)
        : QAccessibleWidget(label, QAccessible::Notification)
        , m_textId(QAccessible::registerAccessibleInterface(new NoticeText(this, label)))
    {
    }
    // The id, not the pointer: when the application ends, Qt may have deleted the text first.
    ~Notice() override { QAccessible::deleteAccessibleInterface(m_textId); }

    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return text;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(m_textId) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == QAccessible::accessibleInterface(m_textId) ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override { return rect().contains(x, y) ? child(0) : nullptr; }

private:
    const QAccessible::Id m_textId;
};

} // namespace

QAccessibleInterface *AccessibleNotice::interfaceFor(QtLabel *label)
{
    return label->announcesItself() ? new Notice(label) : nullptr;
}
