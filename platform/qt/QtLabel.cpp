// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtLabel.h"

#include "platform/qt/accessibility/AccessibleRenewal.h"

#include <QAccessible>

QtLabel::QtLabel(const QString &caption, const QFont &font, QWidget *parent, Announce announce)
    : QtControl(parent)
    , m_announce(announce)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setText(caption);
}

void QtLabel::setVisible(bool visible)
{
    // Measured when first shown: measuring loads the face, which a label hidden at start may
    // never need.
    if (visible && !m_sized) {
        resize(sizeHint());
        m_sized = true;
    }
    // Shown again, it is a new object to assistive technology, as a button is.
    if (visible && isHidden())
        renewAccessibleObject(this);
    QtControl::setVisible(visible);
}

void QtLabel::announceAgain()
{
    if (!announcesItself() || !isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
