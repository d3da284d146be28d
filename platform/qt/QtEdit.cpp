// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtEdit.h"

#include "platform/PastedText.h"
#include "platform/qt/FocusRing.h"
#include "platform/qt/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// QLineEdit keeps one undo record per character it inserts: some 20 bytes each, so a paste of
// megabytes would cost hundreds. A paste up to this length keeps Qt's own undoable insert.
constexpr qsizetype LongestUndoablePaste = 4096;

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

// The text on offer from the clipboard or a drop, or none where the program cannot hold it: a very
// long one is read only while memory lasts, and the field then stays as it was.
template <class Read>
std::optional<QString> offeredText(Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        QApplication::beep();
        return std::nullopt;
    }
}

// The first line of an offered text, which is all a one-line field takes of it.
QString firstLine(const QString &offered)
{
    const QStringView whole(offered);
    return offered.left(pastedLine(std::u16string_view(whole.utf16(), whole.size())).size());
}

// Which clipboard a paste key reads: Ctrl+Shift+Insert the selection where the platform has one,
// as Qt's line edit does on X11.
QClipboard::Mode pasteModeOf(const QKeyEvent *event)
{
    const bool selection = event->key() == Qt::Key_Insert
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
        && QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

QtEdit::QtEdit(QWidget *parent)
    : QtControl(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &QtEdit::followWindowEdit);
    connect(this, &QLineEdit::selectionChanged, this, &QtEdit::checkFarAnchor);
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        checkFarAnchor();
        checkWindowLater();
    });
}

void QtEdit::setText(const QString &newText)
{
    const int end = static_cast<int>(newText.size());
    setValue(newText, end, end);
    setModified(false);
}

int QtEdit::anchor() const
{
    if (m_farAnchor >= 0)
        return m_farAnchor;
    if (!QLineEdit::hasSelectedText())
        return cursorPosition();
    const int start = QLineEdit::selectionStart();
    const int shownAnchor = QLineEdit::cursorPosition() == start ? QLineEdit::selectionEnd() : start;
    return static_cast<int>(m_offset) + shownAnchor;
}

int QtEdit::selectionStart() const
{
    return hasSelectedText() ? std::min(anchor(), cursorPosition()) : -1;
}

int QtEdit::selectionLength() const
{
    return std::abs(anchor() - cursorPosition());
}

QString QtEdit::selectedText() const
{
    return hasSelectedText() ? text().mid(selectionStart(), selectionLength()) : QString();
}

void QtEdit::copy() const
{
    if (hasSelectedText() && echoMode() == QLineEdit::Normal)
        QGuiApplication::clipboard()->setText(selectedText());
}

void QtEdit::cut()
{
    if (isReadOnly() || !hasSelectedText() || echoMode() != QLineEdit::Normal)
        return;
    copy();
    removeSelectedText();
}

void QtEdit::select(int anchor, int cursor)
{
    const int size = static_cast<int>(text().size());
    anchor = std::clamp(anchor, 0, size);
    cursor = std::clamp(cursor, 0, size);
    if (!m_windowed) {
        QLineEdit::setSelection(anchor, cursor - anchor);
        return;
    }
    if (needsNewWindow(cursor)) {
        showWindow(anchor, cursor);
        return;
    }
    const int shownSize = static_cast<int>(m_shown.size());
    const int shownAnchor = std::clamp(anchor - static_cast<int>(m_offset), 0, shownSize);
    m_showing = true;
    QLineEdit::setSelection(shownAnchor, cursor - static_cast<int>(m_offset) - shownAnchor);
    m_showing = false;
    m_farAnchor = shownAnchor + m_offset == anchor ? -1 : anchor;
}

void QtEdit::replace(int start, int end, const QString &with)
{
    try {
        QString edited = text();
        edited.replace(start, end - start, with);
        const int cursor = start + static_cast<int>(with.size());
        setValue(edited, cursor, cursor);
        setModified(true);
    } catch (const std::bad_alloc &) {
        // A text the program cannot hold: the field stays as it was.
        QApplication::beep();
    }
}

void QtEdit::setValue(const QString &value, int anchor, int cursor)
{
    const qsizetype before = text().size();
    const bool modified = isModified();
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
        QLineEdit::setText(value);
        QLineEdit::setSelection(anchor, cursor - anchor);
        m_showing = false;
    }
    setModified(modified);
    returnFreedMemory(before - value.size());
}

// The window takes WindowReach characters each side of the cursor, more on one side where the
// text ends on the other, and never splits a character outside the BMP.
void QtEdit::showWindow(int anchor, int cursor)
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

    const bool modified = isModified();
    m_offset = start;
    m_shown = m_value.mid(start, stop - start);
    m_showing = true;
    QLineEdit::setText(m_shown);
    const int shownSize = static_cast<int>(m_shown.size());
    const int shownAnchor = std::clamp(anchor - static_cast<int>(start), 0, shownSize);
    QLineEdit::setSelection(shownAnchor, cursor - static_cast<int>(start) - shownAnchor);
    m_showing = false;
    m_farAnchor = shownAnchor + start == anchor ? -1 : anchor;
    setModified(modified);
}

// An edit the line edit made in its window (typing, Qt's own paste and undo) goes into the text.
void QtEdit::followWindowEdit()
{
    if (m_showing)
        return;
    checkWindowLater();
    if (!m_windowed)
        return;
    const QString shown = QLineEdit::text();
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
void QtEdit::checkFarAnchor()
{
    if (m_showing || m_farAnchor < 0)
        return;
    const int edge = m_farAnchor < m_offset ? 0 : static_cast<int>(m_shown.size());
    int shownAnchor = QLineEdit::cursorPosition();
    if (QLineEdit::hasSelectedText()) {
        const int start = QLineEdit::selectionStart();
        shownAnchor = shownAnchor == start ? QLineEdit::selectionEnd() : start;
    }
    if (shownAnchor != edge)
        m_farAnchor = -1;
}

bool QtEdit::needsNewWindow(int cursor) const
{
    const qsizetype start = m_offset;
    const qsizetype end = m_offset + m_shown.size();
    if (cursor < start || cursor > end)
        return true;
    return (start > 0 && cursor - start < WindowMargin) || (end < m_value.size() && end - cursor < WindowMargin);
}

void QtEdit::keepWindowAroundCursor()
{
    m_checkPending = false;
    if (m_showing)
        return;
    if (!m_windowed) {
        if (QLineEdit::text().size() > LongestWholeText)
            setValue(QLineEdit::text(), anchor(), cursorPosition());
        return;
    }
    if (m_value.size() <= LongestWholeText)
        setValue(m_value, anchor(), cursorPosition());
    else if (needsNewWindow(cursorPosition()))
        showWindow(anchor(), cursorPosition());
}

// Changes made outside an event (the program's own calls) are looked after once control returns.
void QtEdit::checkWindowLater()
{
    if (m_showing || m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(this, &QtEdit::keepWindowAroundCursor, Qt::QueuedConnection);
}

void QtEdit::returnFreedMemory(qsizetype shrunkBy)
{
#ifdef __GLIBC__
    if (shrunkBy * static_cast<qsizetype>(sizeof(QChar)) < MemoryWorthReturning)
        return;
    // After this event, once whatever still held the old text has let it go too.
    QTimer::singleShot(0, this, [] { malloc_trim(0); });
#else
    Q_UNUSED(shrunkBy);
#endif
}

bool QtEdit::event(QEvent *event)
{
    const bool handled = QtControl::event(event);
    if (m_windowed && movesTheCursor(event->type()))
        keepWindowAroundCursor();
    return handled;
}

void QtEdit::focusInEvent(QFocusEvent *event)
{
    const bool selects = !hasSelectedText()
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
            || event->reason() == Qt::ShortcutFocusReason);
    QtControl::focusInEvent(event);
    if (selects && m_windowed)
        selectAll();
}

bool QtEdit::pastesAsOneEdit(const QString &pasted) const
{
    return !isReadOnly() && pasted.size() > LongestUndoablePaste;
}

// The pasted text replaces the selection, or goes in at the cursor, as a new text of the field:
// that records no history, and leaves nothing to undo.
void QtEdit::pasteAsOneEdit(const QString &pasted)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    replace(start, start + selectionLength(), pasted);
}

// Pastes the first line of what `mode` offers where Qt's own paste would not do: a long text, or
// one with a line break, which Qt's line edit would hold whole and show on one line.
bool QtEdit::pastedOwnWay(QClipboard::Mode mode)
{
    if (isReadOnly())
        return false;
    const auto offered = offeredText([mode] { return QGuiApplication::clipboard()->text(mode); });
    if (!offered)
        return true;
    const QString line = firstLine(*offered);
    if (pastesAsOneEdit(line)) {
        pasteAsOneEdit(line);
        return true;
    }
    if (line.size() == offered->size())
        return false;
    // Qt's paste of the first line: an undoable insert over the selection; with an empty first
    // line only the selection goes, and without one nothing happens.
    if (!line.isEmpty() || hasSelectedText())
        insert(line);
    return true;
}

// Keys whose meaning reaches beyond the window: the line edit would apply them to its window alone.
bool QtEdit::handleWindowedKey(QKeyEvent *event)
{
    if (!m_windowed)
        return false;
    const int size = static_cast<int>(m_value.size());
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (matchesAny(event,
                          {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock,
                           QKeySequence::MoveToStartOfDocument})) {
        setCursorPosition(0);
    } else if (matchesAny(event,
                          {QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock,
                           QKeySequence::MoveToEndOfDocument})) {
        setCursorPosition(size);
    } else if (matchesAny(event,
                          {QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock,
                           QKeySequence::SelectStartOfDocument})) {
        select(anchor(), 0);
    } else if (matchesAny(event,
                          {QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock,
                           QKeySequence::SelectEndOfDocument})) {
        select(anchor(), size);
    } else if (event->matches(QKeySequence::DeleteEndOfLine) && !isReadOnly()) {
        select(cursorPosition(), size);
        cut();
    } else if (event->matches(QKeySequence::DeleteCompleteLine) && !isReadOnly()) {
        selectAll();
        cut();
    } else if (m_farAnchor < 0) {
        return false; // the selection lies in the window: the line edit's own
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (isReadOnly()) {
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

void QtEdit::keyPressEvent(QKeyEvent *event)
{
    if (handleWindowedKey(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && pastedOwnWay(pasteModeOf(event))) {
        event->accept();
        return;
    }
    QtControl::keyPressEvent(event);
}

void QtEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the platform has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        if (pastedOwnWay(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QtControl::mouseReleaseEvent(event);
}

void QtEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt connects the menu's actions to the line edit's slots by their names, so only a
    // disconnection by meta-method finds those connections. Its Paste goes through our paste; with
    // a selection beyond the window, so do Cut, Copy, the Delete that follows Paste, and Select All.
    static const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    const auto qtSlot = [](const char *slot) {
        return QLineEdit::staticMetaObject.method(QLineEdit::staticMetaObject.indexOfSlot(slot));
    };
    static const QMetaMethod qtPaste = qtSlot("paste()");
    static const QMetaMethod qtCut = qtSlot("cut()");
    static const QMetaMethod qtCopy = qtSlot("copy()");
    static const QMetaMethod qtSelectAll = qtSlot("selectAll()");
    const bool farSelection = m_windowed && m_farAnchor >= 0;
    QtTranslations::installForUser();
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction *> actions = menu->actions();
    for (qsizetype at = 0; at < actions.size(); ++at) {
        QAction *action = actions[at];
        if (disconnect(action, triggered, this, qtPaste)) {
            connect(action, &QAction::triggered, this, [this] {
                if (m_windowed && m_farAnchor >= 0)
                    removeSelectedText();
                if (!pastedOwnWay(QClipboard::Clipboard))
                    paste();
            });
            if (farSelection && at + 1 < actions.size()) {
                QAction *remove = actions[at + 1];
                disconnect(remove, &QAction::triggered, nullptr, nullptr);
                connect(remove, &QAction::triggered, this, &QtEdit::removeSelectedText);
            }
        } else if (m_windowed && disconnect(action, triggered, this, qtSelectAll)) {
            connect(action, &QAction::triggered, this, &QtEdit::selectAll);
        } else if (farSelection && disconnect(action, triggered, this, qtCopy)) {
            action->setEnabled(true);
            connect(action, &QAction::triggered, this, &QtEdit::copy);
        } else if (farSelection && disconnect(action, triggered, this, qtCut)) {
            action->setEnabled(!isReadOnly());
            connect(action, &QAction::triggered, this, &QtEdit::cut);
        }
    }
    menu->popup(event->globalPos());
}

void QtEdit::dropEvent(QDropEvent *event)
{
    const auto dropped = offeredText([event] { return event->mimeData()->text(); });
    if (!dropped) {
        event->ignore();
        return;
    }
    const QString line = firstLine(*dropped);
    if (event->source() != this && pastesAsOneEdit(line)) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
        pasteAsOneEdit(line);
        return;
    }
    if (line.size() == dropped->size()) {
        QtControl::dropEvent(event);
        return;
    }
    // Qt's own drop, of the first line alone.
    QMimeData firstLineOnly;
    firstLineOnly.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &firstLineOnly, event->buttons(), event->modifiers());
    drop.setDropAction(event->dropAction());
    QtControl::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void QtEdit::paintEvent(QPaintEvent *event)
{
    QtControl::paintEvent(event);
    paintFocusRing(this);
}
