// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <memory>

// The area that holds a window's controls, as assistive technology sees it. Its picture slots,
// of which at most one shows at a time, appear there as one picture that tells what the slot on
// show shows. A screen reader keeps what it once learnt of each object's states and is told only
// of some of their changes; one picture that stays visible while its name changes is heard anew
// with every task, where a slot hidden when first seen would stay hidden for it.
class AccessibleClientArea : public QAccessibleWidget {
public:
    explicit AccessibleClientArea(QWidget *area);
    ~AccessibleClientArea() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The area's interface for a widget that holds picture slots; nullptr for any other object.
    static QAccessibleInterface *interfaceFor(QObject *object);

private:
    class SlotWatcher;

    QList<QAccessibleInterface *> children() const;
    // Tells assistive technology that another slot, or none, is on show.
    void pictureChanged();

    // The id, not the pointer: when the application ends, Qt may have deleted the picture first.
    const QAccessible::Id m_pictureId;
    // Hears the slots shown and hidden: they raise no event of their own for the one picture.
    std::unique_ptr<SlotWatcher> m_slotWatcher;
};
