// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLabel.h"

// Sets format, font and caption before resizing, because sizeHint() is computed from all three.
TLabel::TLabel(const QString &caption, const QFont &font, QWidget *parent)
    : TControl<QLabel>(parent)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    setText(caption);
    resize(sizeHint());
}
