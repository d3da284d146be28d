// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/clicks/PaintCounter.h"

#include <QCoreApplication>
#include <QEvent>

// Filters events at the application object for as long as it lives, counting paints.
PaintCounter::PaintCounter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCounter::~PaintCounter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    // False passes the event on, so the paint still happens.
    return false;
}
