// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/qt/QtControl.h"

#include <QLineEdit>

class QMimeData;

// TEdit as a QLineEdit. Entered with the keyboard it selects its whole text.
class QtEdit : public QtControl<QLineEdit, TEdit> {
public:
    explicit QtEdit(QWidget *parent);

    std::string Text() const override { return text().toStdString(); }
    void SetText(const std::string &text) override;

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

inline QtEdit *widgetOf(TEdit *control)
{
    return static_cast<QtEdit *>(control);
}
