// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessibleEdit.h"

#include "platform/TEdit.h"

#include <QAccessibleInterface>

namespace {

// Qt's interface for the field, with the text interface's runs of attributes mended.
class EditInterface : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    // Keeps the id of Qt's interface instead of a pointer. Members look it up through qt() on each
    // call, so an interface that has been deleted is found as null and not as a dangling pointer.
    explicit EditInterface(QAccessibleInterface *qtInterface)
        : m_qtId(QAccessible::uniqueId(qtInterface))
    {
    }
    // The wrapper owns Qt's interface: deleting it by id also takes it out of Qt's cache.
    ~EditInterface() override { QAccessible::deleteAccessibleInterface(m_qtId); }

    // The one member that allows for a null qt(); the forwarding members below dereference it, so
    // validity is their precondition.
    bool isValid() const override { return qt() && qt()->isValid(); }
    QObject *object() const override { return qt()->object(); }
    QWindow *window() const override { return qt()->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qt()->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return qt()->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return qt()->childAt(x, y); }
    QAccessibleInterface *parent() const override { return qt()->parent(); }
    QAccessibleInterface *child(int index) const override { return qt()->child(index); }
    int childCount() const override { return qt()->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return qt()->indexOfChild(child); }
    QString text(QAccessible::Text kind) const override
    {
        // The line edit may hold just a part of the text, so the value comes from the field's
        // Text(). In the other echo modes Qt's answer stands, which keeps a masked text masked.
        if (kind == QAccessible::Value && field()->echoMode() == QLineEdit::Normal)
            return field()->Text();
        return qt()->text(kind);
    }
    void setText(QAccessible::Text kind, const QString &text) override { qt()->setText(kind, text); }
    QRect rect() const override { return qt()->rect(); }
    QAccessible::Role role() const override { return qt()->role(); }
    QAccessible::State state() const override { return qt()->state(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast is needed because the caller gets a void pointer: with two base classes, it has
        // to point at the text interface's part of this object. Other interface types still come
        // from Qt.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return qt()->interface_cast(type);
    }

    // The whole text, cursor and selection of the field, whatever part of it the line edit holds.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // There is at most one selection, index 0; for another index, or with nothing selected,
        // both ends stay 0.
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = *start + field()->selectionLength();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // Callers give an end offset but the field takes a length: 2 to 5 becomes start 2, length 3.
    void addSelection(int start, int end) override { field()->setSelection(start, end - start); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        // Masked text is left to Qt, as for the value above.
        if (field()->echoMode() != QLineEdit::Normal)
            return qtText()->text(start, end);
        return field()->Text().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        // The base class works out the boundaries from this object's own text() and
        // characterCount(), so words and lines are found in the whole text. The two functions
        // below do the same.
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return static_cast<int>(field()->Text().size()); }
    QRect characterRect(int offset) const override
    {
        // Translates an offset in the whole text to one in the part the line edit holds: with
        // windowStart() at 100, offset 103 becomes 3. An offset equal to the held count, just past
        // its last character, is still passed on.
        const int shown = offset - field()->windowStart();
        if (shown < 0 || shown > qtText()->characterCount())
            return QRect();
        return qtText()->characterRect(shown);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const int shown = qtText()->offsetAtPoint(point);
        // The reverse translation. A negative result means no character was hit and is returned
        // unchanged, since adding windowStart() could turn it into a valid-looking offset.
        return shown < 0 ? shown : field()->windowStart() + shown;
    }
    void scrollToSubstring(int start, int end) override
    {
        // Scrolls by moving the cursor, first to the end and then to the start, so the start is
        // what is in view last. The cursor remains there.
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    // A field has no attributes: the whole text is the one run, whatever the offset.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QAccessibleInterface *qt() const { return QAccessible::accessibleInterface(m_qtId); }
    QAccessibleTextInterface *qtText() const { return qt()->textInterface(); }
    // The cast relies on interfaceFor, which wraps an interface only for an object it has found to
    // be a TEdit.
    TEdit *field() const { return static_cast<TEdit *>(qt()->object()); }

    const QAccessible::Id m_qtId;
};

// Set while Qt makes its own interface for a field, so that this factory stands aside then.
bool makingQtInterface = false;

} // namespace

QAccessibleInterface *AccessibleEdit::interfaceFor(const QString &, QObject *object)
{
    // Null tells Qt that this factory has nothing for the object, so Qt goes on to its other ways
    // of making an interface.
    if (makingQtInterface || !dynamic_cast<TEdit *>(object))
        return nullptr;
    // The query below consults the installed factories, this one included; without the flag it
    // would call itself without end.
    makingQtInterface = true;
    QAccessibleInterface *qtInterface = QAccessible::queryAccessibleInterface(object);
    makingQtInterface = false;
    // Qt has kept its interface as the field's; the one returned here takes its place.
    return qtInterface && qtInterface->textInterface() ? new EditInterface(qtInterface) : nullptr;
}
