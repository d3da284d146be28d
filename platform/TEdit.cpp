// SPDX-License-Identifier: GPL-3.0-or-later
#include "TEdit.h"

#include "AccessibleEdit.h"
#include "FocusRing.h"

#include <limits>

TEdit::TEdit(QWidget *parent)
    : TControl<QLineEdit>(parent)
{
    static const bool installed = (QAccessible::installFactory(AccessibleEdit::interfaceFor), true);
    Q_UNUSED(installed);
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::SetText(const QString &newText)
{
    if (newText == text())
        return;
    setText(newText);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    TControl<QLineEdit>::paintEvent(event);
    paintFocusRing(this);
}
