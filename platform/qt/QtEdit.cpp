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

#include <new>
#include <optional>

namespace {

// QLineEdit keeps one undo record per character it inserts: some 20 bytes each, so a paste of
// megabytes would cost hundreds. A paste up to this length keeps Qt's own undoable insert.
constexpr qsizetype LongestUndoablePaste = 4096;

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
    , m_text(*this)
{
}

bool QtEdit::event(QEvent *event)
{
    const bool handled = QtControl::event(event);
    m_text.afterEvent(event->type());
    return handled;
}

void QtEdit::focusInEvent(QFocusEvent *event)
{
    const bool selects = !hasSelectedText()
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
            || event->reason() == Qt::ShortcutFocusReason);
    QtControl::focusInEvent(event);
    if (selects && m_text.isWindowed())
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
    m_text.replace(start, start + selectionLength(), pasted);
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

void QtEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_text.handleKey(event)) {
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
    const bool farSelection = m_text.selectsBeyondWindow();
    QtTranslations::installForUser();
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QAction *> actions = menu->actions();
    for (qsizetype at = 0; at < actions.size(); ++at) {
        QAction *action = actions[at];
        if (disconnect(action, triggered, this, qtPaste)) {
            connect(action, &QAction::triggered, this, [this] {
                if (m_text.selectsBeyondWindow())
                    m_text.removeSelectedText();
                if (!pastedOwnWay(QClipboard::Clipboard))
                    paste();
            });
            if (farSelection && at + 1 < actions.size()) {
                QAction *remove = actions[at + 1];
                disconnect(remove, &QAction::triggered, nullptr, nullptr);
                connect(remove, &QAction::triggered, this, [this] { m_text.removeSelectedText(); });
            }
        } else if (m_text.isWindowed() && disconnect(action, triggered, this, qtSelectAll)) {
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
