// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/qt/QtControl.h"

#include <QClipboard>
#include <QLineEdit>

class QMimeData;

// TEdit as a QLineEdit. Entered with the keyboard it selects its whole text. Of a text pasted or
// dropped into it, it takes the first line (platform/PastedText.h).
//
// Qt lays out a line edit's whole text at every repaint, a caret blink included, and keeps some
// 70 bytes a character for it. A long text is therefore kept here whole, while the line edit holds
// and lays out only a window of it around the cursor, moved along as the cursor nears its edge.
// The functions below stand in for QLineEdit's own of the same names, which see only the window:
// they read and change the whole text, its cursor and its selection (QtEditLongText.cpp).
class QtEdit : public QtControl<QLineEdit, TEdit> {
public:
    explicit QtEdit(QWidget *parent);

    std::string Text() const override { return text().toStdString(); }

    QString text() const { return m_windowed ? m_value : QLineEdit::text(); }
    void setText(const QString &text);
    void clear() { setText(QString()); }
    int cursorPosition() const { return static_cast<int>(m_offset) + QLineEdit::cursorPosition(); }
    void setCursorPosition(int position) { select(position, position); }
    void setSelection(int start, int length) { select(start, start + length); }
    bool hasSelectedText() const { return anchor() != cursorPosition(); }
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection, as Qt's
    int selectionLength() const;
    void selectAll() { select(0, static_cast<int>(text().size())); }
    void deselect() { setCursorPosition(cursorPosition()); }
    int cursorPositionAt(const QPoint &position)
    {
        return static_cast<int>(m_offset) + QLineEdit::cursorPositionAt(position);
    }
    void copy() const;
    void cut();
    // Where the part the line edit holds starts in the whole text.
    int windowStart() const { return static_cast<int>(m_offset); }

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
    bool handleWindowedKey(QKeyEvent *event);

    int anchor() const;
    void select(int anchor, int cursor);
    // Replaces [start, end) of the whole text, as a new text of the field: no history to undo.
    void replace(int start, int end, const QString &with);
    void removeSelectedText() { replace(selectionStart(), selectionStart() + selectionLength(), QString()); }
    void setValue(const QString &value, int anchor, int cursor);
    void showWindow(int anchor, int cursor);
    void followWindowEdit();
    void checkFarAnchor();
    bool needsNewWindow(int cursor) const;
    void keepWindowAroundCursor();
    void checkWindowLater();
    void returnFreedMemory(qsizetype shrunkBy);

    bool m_windowed = false; // the line edit holds only a window of m_value
    QString m_value;
    qsizetype m_offset = 0; // where the window starts in m_value
    QString m_shown;        // the window's text as last given to or seen in the line edit
    int m_farAnchor = -1;   // the selection's anchor when it lies beyond the window
    bool m_showing = false; // the line edit's own signals are ours while a window is put in
    bool m_checkPending = false;
};

inline QtEdit *widgetOf(TEdit *control)
{
    return static_cast<QtEdit *>(control);
}
