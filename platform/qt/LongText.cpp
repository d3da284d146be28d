// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/LongText.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// characters: a text up to this length is held and laid out whole by the line edit; a longer one
// only in a window this far each side of the cursor, moved once the cursor comes this near its edge.
constexpr qsizetype LongestWholeText = 4096;
constexpr qsizetype WindowReach = 1024;
constexpr qsizetype WindowMargin = 256;

// bytes: once the text has shrunk by this much, what the allocator holds free goes back to the
// system; a paste of megabytes leaves hundreds of them behind in Qt's layouts and the error box.
constexpr qsizetype MemoryWorthReturning = 4 << 20;

bool matchesAny(const QKeyEvent *event, std::initializer_list<QKeySequence::StandardKey> keys)
{
    return std::any_of(keys.begin(), keys.end(),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

bool movesTheCursor(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::InputMethod:
    case QEvent::Drop: return true;
    default: return false;
    }
}

} // namespace

LongText::LongText(QLineEdit &edit)
    : m_edit(edit)
{
    // The line edit takes a text of any length; beyond its window the text is kept here.
    m_edit.setMaxLength(std::numeric_limits<int>::max());
    m_followsEdits = QObject::connect(&m_edit, &QLineEdit::textChanged, &m_edit, [this] { followWindowEdit(); });
    m_followsSelection = QObject::connect(&m_edit, &QLineEdit::selectionChanged, &m_edit, [this] { checkFarAnchor(); });
    m_followsCursor = QObject::connect(&m_edit, &QLineEdit::cursorPositionChanged, &m_edit, [this] {
        checkFarAnchor();
        checkWindowLater();
    });
}

// The line edit goes only after this part of its owner: its last signals must no longer reach here.
LongText::~LongText()
{
    QObject::disconnect(m_followsEdits);
    QObject::disconnect(m_followsSelection);
    QObject::disconnect(m_followsCursor);
}

void LongText::setText(const QString &newText)
{
    const int end = static_cast<int>(newText.size());
    setValue(newText, end, end);
    m_edit.setModified(false);
}

int LongText::anchor() const
{
    if (m_farAnchor >= 0)
        return m_farAnchor;
    if (!m_edit.hasSelectedText())
        return cursorPosition();
    const int start = m_edit.selectionStart();
    const int shownAnchor = m_edit.cursorPosition() == start ? m_edit.selectionEnd() : start;
    return static_cast<int>(m_offset) + shownAnchor;
}

int LongText::cursorPositionAt(const QPoint &position)
{
    return static_cast<int>(m_offset) + m_edit.cursorPositionAt(position);
}

int LongText::selectionStart() const
{
    return hasSelectedText() ? std::min(anchor(), cursorPosition()) : -1;
}

int LongText::selectionLength() const
{
    return std::abs(anchor() - cursorPosition());
}

QString LongText::selectedText() const
{
    return hasSelectedText() ? text().mid(selectionStart(), selectionLength()) : QString();
}

void LongText::copy() const
{
    if (hasSelectedText() && m_edit.echoMode() == QLineEdit::Normal)
        QGuiApplication::clipboard()->setText(selectedText());
}

void LongText::cut()
{
    if (m_edit.isReadOnly() || !hasSelectedText() || m_edit.echoMode() != QLineEdit::Normal)
        return;
    copy();
    removeSelectedText();
}

void LongText::select(int anchor, int cursor)
{
    const int size = static_cast<int>(text().size());
    anchor = std::clamp(anchor, 0, size);
    cursor = std::clamp(cursor, 0, size);
    if (!m_windowed) {
        m_edit.setSelection(anchor, cursor - anchor);
        return;
    }
    if (needsNewWindow(cursor)) {
        showWindow(anchor, cursor);
        return;
    }
    const int shownSize = static_cast<int>(m_shown.size());
    const int shownAnchor = std::clamp(anchor - static_cast<int>(m_offset), 0, shownSize);
    m_showing = true;
    m_edit.setSelection(shownAnchor, cursor - static_cast<int>(m_offset) - shownAnchor);
    m_showing = false;
    m_farAnchor = shownAnchor + m_offset == anchor ? -1 : anchor;
}

void LongText::replace(int start, int end, const QString &with)
{
    try {
        QString edited = text();
        edited.replace(start, end - start, with);
        const int cursor = start + static_cast<int>(with.size());
        setValue(edited, cursor, cursor);
        m_edit.setModified(true);
    } catch (const std::bad_alloc &) {
        // A text the program cannot hold: the field stays as it was.
        QApplication::beep();
    }
}

void LongText::setValue(const QString &value, int anchor, int cursor)
{
    const qsizetype before = text().size();
    const bool modified = m_edit.isModified();
    if (value.size() > LongestWholeText) {
        m_value = value;
        m_windowed = true;
        showWindow(anchor, cursor);
    } else {
        m_windowed = false;
        m_value = QString();
        m_shown = QString();
        m_offset = 0;
        m_farAnchor = -1;
        m_showing = true;
        m_edit.setText(value);
        m_edit.setSelection(anchor, cursor - anchor);
        m_showing = false;
    }
    m_edit.setModified(modified);
    returnFreedMemory(before - value.size());
}

// The window takes WindowReach characters each side of the cursor, more on one side where the
// text ends on the other, and never splits a character outside the BMP.
void LongText::showWindow(int anchor, int cursor)
{
    const qsizetype size = m_value.size();
    qsizetype start = std::max<qsizetype>(0, cursor - WindowReach);
    const qsizetype end = std::min(size, start + 2 * WindowReach);
    start = std::max<qsizetype>(0, end - 2 * WindowReach);
    if (start > 0 && m_value.at(start).isLowSurrogate())
        --start;
    qsizetype stop = end;
    if (stop < size && m_value.at(stop).isLowSurrogate())
        ++stop;

    const bool modified = m_edit.isModified();
    m_offset = start;
    m_shown = m_value.mid(start, stop - start);
    m_showing = true;
    m_edit.setText(m_shown);
    const int shownSize = static_cast<int>(m_shown.size());
    const int shownAnchor = std::clamp(anchor - static_cast<int>(start), 0, shownSize);
    m_edit.setSelection(shownAnchor, cursor - static_cast<int>(start) - shownAnchor);
    m_showing = false;
    m_farAnchor = shownAnchor + start == anchor ? -1 : anchor;
    m_edit.setModified(modified);
}

// An edit the line edit made in its window (typing, Qt's own paste and undo) goes into the text.
void LongText::followWindowEdit()
{
    if (m_showing)
        return;
    checkWindowLater();
    if (!m_windowed)
        return;
    const QString shown = m_edit.text();
    const qsizetype common = std::min(shown.size(), m_shown.size());
    qsizetype prefix = 0;
    while (prefix < common && shown.at(prefix) == m_shown.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < common - prefix && shown.at(shown.size() - 1 - suffix) == m_shown.at(m_shown.size() - 1 - suffix))
        ++suffix;
    const qsizetype removed = m_shown.size() - prefix - suffix;
    if (m_farAnchor > m_offset + m_shown.size())
        m_farAnchor += static_cast<int>(shown.size() - m_shown.size());
    m_value.replace(m_offset + prefix, removed, shown.mid(prefix, shown.size() - prefix - suffix));
    m_shown = shown;
}

// A selection that reaches beyond the window shows as one from the window's edge; once the line
// edit's own selection leaves that edge, the selection is the line edit's alone.
void LongText::checkFarAnchor()
{
    if (m_showing || m_farAnchor < 0)
        return;
    const int edge = m_farAnchor < m_offset ? 0 : static_cast<int>(m_shown.size());
    int shownAnchor = m_edit.cursorPosition();
    if (m_edit.hasSelectedText()) {
        const int start = m_edit.selectionStart();
        shownAnchor = shownAnchor == start ? m_edit.selectionEnd() : start;
    }
    if (shownAnchor != edge)
        m_farAnchor = -1;
}

bool LongText::needsNewWindow(int cursor) const
{
    const qsizetype start = m_offset;
    const qsizetype end = m_offset + m_shown.size();
    if (cursor < start || cursor > end)
        return true;
    return (start > 0 && cursor - start < WindowMargin) || (end < m_value.size() && end - cursor < WindowMargin);
}

void LongText::keepWindowAroundCursor()
{
    m_checkPending = false;
    if (m_showing)
        return;
    if (!m_windowed) {
        if (m_edit.text().size() > LongestWholeText)
            setValue(m_edit.text(), anchor(), cursorPosition());
        return;
    }
    if (m_value.size() <= LongestWholeText)
        setValue(m_value, anchor(), cursorPosition());
    else if (needsNewWindow(cursorPosition()))
        showWindow(anchor(), cursorPosition());
}

// Changes made outside an event (the program's own calls) are looked after once control returns.
void LongText::checkWindowLater()
{
    if (m_showing || m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(
        &m_edit, [this] { keepWindowAroundCursor(); }, Qt::QueuedConnection);
}

void LongText::returnFreedMemory(qsizetype shrunkBy)
{
#ifdef __GLIBC__
    if (shrunkBy * static_cast<qsizetype>(sizeof(QChar)) < MemoryWorthReturning)
        return;
    // After this event, once whatever still held the old text has let it go too.
    QTimer::singleShot(0, &m_edit, [] { malloc_trim(0); });
#else
    Q_UNUSED(shrunkBy);
#endif
}

void LongText::afterEvent(QEvent::Type type)
{
    if (m_windowed && movesTheCursor(type))
        keepWindowAroundCursor();
}

// Keys whose meaning reaches beyond the window: the line edit would apply them to its window alone.
bool LongText::handleKey(QKeyEvent *event)
{
    if (!m_windowed)
        return false;
    const int size = static_cast<int>(m_value.size());
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (matchesAny(event,
                          {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock,
                           QKeySequence::MoveToStartOfDocument})) {
        select(0, 0);
    } else if (matchesAny(event,
                          {QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock,
                           QKeySequence::MoveToEndOfDocument})) {
        select(size, size);
    } else if (matchesAny(event,
                          {QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock,
                           QKeySequence::SelectStartOfDocument})) {
        select(anchor(), 0);
    } else if (matchesAny(event,
                          {QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock,
                           QKeySequence::SelectEndOfDocument})) {
        select(anchor(), size);
    } else if (event->matches(QKeySequence::DeleteEndOfLine) && !m_edit.isReadOnly()) {
        select(cursorPosition(), size);
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine) && !m_edit.isReadOnly()) {
        selectAll();
        cut();
    } else if (m_farAnchor < 0) {
        return false; // the selection lies in the window: the line edit's own
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (m_edit.isReadOnly()) {
        return false;
    } else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
               || matchesAny(event, {QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord})) {
        removeSelectedText();
    } else {
        // Typing or pasting replaces the whole selection; the line edit then inserts as usual.
        if (event->matches(QKeySequence::Paste) || (!event->text().isEmpty() && event->text().at(0).isPrint()))
            removeSelectedText();
        return false;
    }
    return true;
}
