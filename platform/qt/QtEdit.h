// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/QtControl.h"

#include <QLineEdit>

class QMimeData;

// A one-line edit field with no length limit. Entered with the keyboard it selects its whole text.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget *parent);

    QString Text() const { return text(); }
    // Setting the text the field already shows does nothing, so its cursor and selection stay.
    void SetText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pastesAsOneEdit(const QString &pasted) const;
    void pasteAsOneEdit(const QString &pasted);
};
