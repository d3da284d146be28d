// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TEdit.h"

#include "platform/AccessibleEdit.h"
#include "platform/FocusRing.h"
#include "platform/QtTranslations.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>

#include <limits>

namespace {

// QLineEdit keeps one undo record per character it inserts: some 20 bytes each, so a paste of
// megabytes would cost hundreds. A paste up to this length keeps Qt's own undoable insert.
constexpr qsizetype LongestUndoablePaste = 4096;

} // namespace

TEdit::TEdit(QWidget *parent)
    : TControl<QLineEdit>(parent)
{
    static const bool installed = (QAccessible::installFactory(AccessibleEdit::interfaceFor), true);
    Q_UNUSED(installed);
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::SetText(const QString &newText)
{
    if (newText == text())
        return;
    setText(newText);
}

bool TEdit::pastesAsOneEdit(const QString &pasted) const
{
    return !isReadOnly() && pasted.size() > LongestUndoablePaste;
}

// The pasted text replaces the selection, or goes in at the cursor, as a new text of the field:
// that records no history, and leaves nothing to undo.
void TEdit::pasteAsOneEdit(const QString &pasted)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int replaced = hasSelectedText() ? selectionLength() : 0;
    QString edited = text();
    edited.replace(start, replaced, pasted);
    setText(edited);
    setCursorPosition(start + static_cast<int>(pasted.size()));
    setModified(true);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (pastesAsOneEdit(pasted)) {
            pasteAsOneEdit(pasted);
            event->accept();
            return;
        }
    }
    TControl<QLineEdit>::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the platform has one.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        const QString pasted = clipboard->text(QClipboard::Selection);
        if (pastesAsOneEdit(pasted)) {
            deselect();
            pasteAsOneEdit(pasted);
            event->accept();
            return;
        }
    }
    TControl<QLineEdit>::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu's Paste is the one action Qt connects to the paste() slot; it does so by the slot's
    // name, so only a disconnection by meta-method finds that connection.
    static const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    static const QMetaMethod qtPaste =
        QLineEdit::staticMetaObject.method(QLineEdit::staticMetaObject.indexOfSlot("paste()"));
    QtTranslations::installForUser();
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (!disconnect(action, triggered, this, qtPaste))
            continue;
        connect(action, &QAction::triggered, this, [this] {
            const QString pasted = QGuiApplication::clipboard()->text();
            if (pastesAsOneEdit(pasted))
                pasteAsOneEdit(pasted);
            else
                paste();
        });
    }
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (event->source() != this && pastesAsOneEdit(dropped)) {
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
        pasteAsOneEdit(dropped);
        return;
    }
    TControl<QLineEdit>::dropEvent(event);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    TControl<QLineEdit>::paintEvent(event);
    paintFocusRing(this);
}
