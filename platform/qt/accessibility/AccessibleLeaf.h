// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>

// An accessible object of our own that stands for no QObject and holds nothing: what is left to
// say is its text, place, role, states and where it sits in the tree.
class AccessibleLeaf : public QAccessibleInterface {
public:
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
};

// A leaf inside an accessible object of ours: valid, and in a window, as long as its holder is.
class AccessibleInnerLeaf : public AccessibleLeaf {
public:
    explicit AccessibleInnerLeaf(QAccessibleInterface *holder)
        : m_holder(holder)
    {
    }

    bool isValid() const override { return m_holder->isValid(); }
    QWindow *window() const override { return m_holder->window(); }
    QAccessibleInterface *parent() const override { return m_holder; }

private:
    QAccessibleInterface *m_holder;
};
