// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Counts the paint events of every widget of the application, so a figure of a click shows that
// the click's repaint happened within it.
class PaintCounter : public QObject {
public:
    PaintCounter();
    ~PaintCounter() override;

    long count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    long m_count = 0;
};
