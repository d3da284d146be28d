// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/qt/LongText.h"
#include "platform/qt/QtControl.h"

#include <QClipboard>
#include <QLineEdit>

class QMimeData;

// TEdit as a QLineEdit. Entered with the keyboard it selects its whole text. Of a text pasted or
// dropped into it, it takes the first line (platform/PastedText.h).
//
// A long text is kept whole beside the line edit, which holds only a window of it (LongText.h).
// The functions below stand in for QLineEdit's own of the same names, which see only the window:
// they read and change the whole text, its cursor and its selection.
class QtEdit : public QtControl<QLineEdit, TEdit> {
public:
    explicit QtEdit(QWidget *parent);

    std::string Text() const override { return text().toStdString(); }

    QString text() const { return m_text.text(); }
    void setText(const QString &text) { m_text.setText(text); }
    void clear() { setText(QString()); }
    int cursorPosition() const { return m_text.cursorPosition(); }
    void setCursorPosition(int position) { m_text.select(position, position); }
    void setSelection(int start, int length) { m_text.select(start, start + length); }
    bool hasSelectedText() const { return m_text.hasSelectedText(); }
    QString selectedText() const { return m_text.selectedText(); }
    int selectionStart() const { return m_text.selectionStart(); } // -1 without a selection, as Qt's
    int selectionLength() const { return m_text.selectionLength(); }
    void selectAll() { m_text.selectAll(); }
    void deselect() { setCursorPosition(cursorPosition()); }
    int cursorPositionAt(const QPoint &position) { return m_text.cursorPositionAt(position); }
    void copy() const { m_text.copy(); }
    void cut() { m_text.cut(); }
    // Where the part the line edit holds starts in the whole text.
    int windowStart() const { return m_text.windowStart(); }

protected:
    void changeText(const std::string &text) override { setText(QString::fromStdString(text)); }
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pastesAsOneEdit(const QString &pasted) const;
    void pasteAsOneEdit(const QString &pasted);
    bool pastedOwnWay(QClipboard::Mode mode);

    LongText m_text;
};

inline QtEdit *widgetOf(TEdit *control)
{
    return static_cast<QtEdit *>(control);
}
