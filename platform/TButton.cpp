// SPDX-License-Identifier: GPL-3.0-or-later
#include "TButton.h"

#include "TApplication.h"

#include <QKeyEvent>

TButton::TButton(QWidget *parent)
    : TControl<QPushButton>(parent)
{
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            TApplication::deliverEvent([this] { OnClick(this); });
    });
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // A plain QPushButton outside a dialog ignores Enter; ours clicks as Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    TControl<QPushButton>::keyPressEvent(event);
}
