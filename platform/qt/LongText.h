// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>

class QKeyEvent;
class QPoint;

// The text of a one-line field, kept whole beside the line edit that shows it.
//
// Qt lays out a line edit's whole text at every repaint, a caret blink included, and keeps some
// 70 bytes a character for it. A long text is therefore kept here whole, while the line edit holds
// and lays out only a window of it around the cursor, moved along as the cursor nears its edge.
// The functions below read and change the whole text, its cursor and its selection; they work on
// the line edit through QLineEdit's own functions, which see only the window.
class LongText {
public:
    explicit LongText(QLineEdit &edit);
    ~LongText();
    LongText(const LongText &) = delete;
    LongText &operator=(const LongText &) = delete;

    QString text() const { return m_windowed ? m_value : m_edit.text(); }
    // A new text of the field, unmodified, with the cursor at its end.
    void setText(const QString &text);
    int cursorPosition() const { return static_cast<int>(m_offset) + m_edit.cursorPosition(); }
    int cursorPositionAt(const QPoint &position);
    bool hasSelectedText() const { return anchor() != cursorPosition(); }
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection, as Qt's
    int selectionLength() const;
    void select(int anchor, int cursor);
    void selectAll() { select(0, static_cast<int>(text().size())); }
    void copy() const;
    void cut();
    // Replaces [start, end) of the whole text, as a new text of the field: no history to undo.
    void replace(int start, int end, const QString &with);
    void removeSelectedText() { replace(selectionStart(), selectionStart() + selectionLength(), QString()); }

    bool isWindowed() const { return m_windowed; }
    // Where the part the line edit holds starts in the whole text.
    int windowStart() const { return static_cast<int>(m_offset); }
    // A selection that reaches beyond the window, which the line edit's own actions would cut short.
    bool selectsBeyondWindow() const { return m_windowed && m_farAnchor >= 0; }

    // Handles a key whose meaning reaches beyond the window; false leaves it to the line edit.
    bool handleKey(QKeyEvent *event);
    // Moves the window after an event the line edit has handled, where it moved the cursor.
    void afterEvent(QEvent::Type type);

private:
    int anchor() const;
    void setValue(const QString &value, int anchor, int cursor);
    void showWindow(int anchor, int cursor);
    void followWindowEdit();
    void checkFarAnchor();
    bool needsNewWindow(int cursor) const;
    void keepWindowAroundCursor();
    void checkWindowLater();
    void returnFreedMemory(qsizetype shrunkBy);

    QLineEdit &m_edit;
    QMetaObject::Connection m_followsEdits, m_followsSelection, m_followsCursor;
    bool m_windowed = false; // the line edit holds only a window of m_value
    QString m_value;
    qsizetype m_offset = 0; // where the window starts in m_value
    QString m_shown;        // the window's text as last given to or seen in the line edit
    int m_farAnchor = -1;   // the selection's anchor when it lies beyond the window
    bool m_showing = false; // the line edit's own signals are ours while a window is put in
    bool m_checkPending = false;
};
