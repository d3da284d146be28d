// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/AccessibleEdit.h"

#include "platform/qt/QtEdit.h"

#include <QAccessibleInterface>

namespace {

// Qt's interface for the field, with the text interface's runs of attributes mended.
class EditInterface : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    // Keeps the id, not the pointer: Qt's accessibility cache owns the interface and may delete it
    // first, after which the id looks up to null instead of a dangling pointer.
    explicit EditInterface(QAccessibleInterface *qtInterface)
        : m_qtId(QAccessible::uniqueId(qtInterface))
    {
    }
    // Takes Qt's interface out of the cache and deletes it with this wrapper; an id already gone
    // is ignored.
    ~EditInterface() override { QAccessible::deleteAccessibleInterface(m_qtId); }

    // Tests qt() for null because the wrapped interface can go before this one. The other
    // forwarding methods dereference it untested, so they need a valid interface.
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
    QString text(QAccessible::Text kind) const override { return qt()->text(kind); }
    void setText(QAccessible::Text kind, const QString &text) override { qt()->setText(kind, text); }
    QRect rect() const override { return qt()->rect(); }
    QAccessible::Role role() const override { return qt()->role(); }
    QAccessible::State state() const override { return qt()->state(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Hands out this object, so that a client's text queries reach attributes() below rather
        // than Qt's version. The cast matters: the result is a void pointer, and the text base
        // sits at another address than the first base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        // Other kinds, such as editable text or actions, come from Qt's interface directly and
        // bypass this class.
        return qt()->interface_cast(type);
    }

    void selection(int index, int *start, int *end) const override { qtText()->selection(index, start, end); }
    int selectionCount() const override { return qtText()->selectionCount(); }
    void addSelection(int start, int end) override { qtText()->addSelection(start, end); }
    void removeSelection(int index) override { qtText()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { qtText()->setSelection(index, start, end); }
    int cursorPosition() const override { return qtText()->cursorPosition(); }
    void setCursorPosition(int position) override { qtText()->setCursorPosition(position); }
    QString text(int start, int end) const override { return qtText()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return qtText()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return qtText()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return qtText()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return qtText()->characterCount(); }
    QRect characterRect(int offset) const override { return qtText()->characterRect(offset); }
    int offsetAtPoint(const QPoint &point) const override { return qtText()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { qtText()->scrollToSubstring(start, end); }
    // A field has no attributes: the whole text is the one run, whatever the offset.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        // An empty string stands for no attributes; with five characters in the field, the run is
        // 0 to 5 for offset 0 and offset 4 alike.
        return QString();
    }

private:
    QAccessibleInterface *qt() const { return QAccessible::accessibleInterface(m_qtId); }
    // Non-null while Qt's interface lives, since interfaceFor() wraps only one that has a text
    // interface.
    QAccessibleTextInterface *qtText() const { return qt()->textInterface(); }

    const QAccessible::Id m_qtId;
};

// Set while Qt makes its own interface for a field, so that this factory stands aside then.
bool makingQtInterface = false;

} // namespace

// Is entered again for the same field: its own query for the object comes back here, gets null,
// and so falls through to Qt's factory, which makes the interface to wrap.
QAccessibleInterface *AccessibleEdit::interfaceFor(const QString &, QObject *object)
{
    // Without the flag test, that nested query would recurse without end.
    if (makingQtInterface || !dynamic_cast<QtEdit *>(object))
        return nullptr;
    makingQtInterface = true;
    QAccessibleInterface *qtInterface = QAccessible::queryAccessibleInterface(object);
    // Cleared once the query returns, or later fields would go unwrapped.
    makingQtInterface = false;
    // Qt has kept its interface as the field's; the one returned here takes its place.
    return qtInterface && qtInterface->textInterface() ? new EditInterface(qtInterface) : nullptr;
}
