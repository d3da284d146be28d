// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TControl.h"

#include <QLabel>

// A one-line plain-text label that sizes itself to its caption and font.
class TLabel : public TControl<QLabel> {
public:
    TLabel(const QString &caption, const QFont &font, QWidget *parent);
};
