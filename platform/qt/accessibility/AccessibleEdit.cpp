// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleEdit.h"

#include "platform/qt/QtEdit.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

// The interface Qt gives a line edit, made here rather than asked of Qt: Qt keeps one interface per
// object, and asking it for its own while it asks this factory would give the field two. Over
// Qt's, the field's whole text, cursor and selection, however little of it the line edit holds,
// and the text as one run of attributes.
class EditInterface : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit EditInterface(QtEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
        // Signals that may drive other objects: whatever is connected to them can be reported as
        // controlled by this field.
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text kind) const override
    {
        // A masked value keeps only its length: a four-letter password reads as four asterisks.
        // With NoEcho not even the length is given here, so the value is left to the base class,
        // as it is for an empty field. The placeholder comes last, so that it serves as the
        // description only when the widget has none of its own.
        QString text;
        if (kind == QAccessible::Value && field()->echoMode() == QLineEdit::Normal)
            text = field()->text();
        else if (kind == QAccessible::Value && field()->echoMode() != QLineEdit::NoEcho)
            text = QString(field()->text().size(), u'*');
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::setText(kind, text);
        field()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        // Every mode but Normal counts as a password, including the one that shows the characters
        // while they are typed.
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }
    // Each cast moves the pointer to the base class asked for. The result travels as void *, so a
    // plain `this` would be read as the wrong base.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // There is at most one selection, with index 0; for any other index, or with nothing
        // selected, the range stays 0 to 0.
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = *start + field()->selectionLength();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // Ranges arrive as start and end, the field takes start and length: 2 to 5 becomes three
    // characters from 2.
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
    // The end is exclusive: 1 to 3 of "hello" is "el". Unlike the value above, NoEcho gives
    // asterisks here too, so that the pieces agree with characterCount(), which counts the real
    // text in every mode.
    QString text(int start, int end) const override
    {
        const QString shown = field()->text().mid(start, end - start);
        return field()->echoMode() == QLineEdit::Normal ? shown : QString(shown.size(), u'*');
    }
    // The base class looks for boundaries in what text(start, end) returns, so in a masked field
    // it finds them among the asterisks, not in the real words. The same goes for the two methods
    // below.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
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
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    // Where the line edit draws the character, as Qt's own interface places it: from the start of
    // the part the line edit holds, at the height of its text margin.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        // Offsets count in the whole text, drawing in the held part: if that part starts at 100,
        // offset 105 is its character 5, and offset 90 lies before it and has no place.
        const int shown = offset - field()->windowStart();
        // The qualified call goes past the field's own text(), which is the whole text, to the
        // part the line edit holds.
        const QString held = field()->QLineEdit::text();
        if (character.isEmpty() || shown < 0 || shown > held.size())
            return QRect();
        const QFontMetrics metrics(field()->font());
        const int width = metrics.horizontalAdvance(character);
        if (width == 0)
            return QRect();
        // Measured in fractions and rounded once, so that rounding errors do not add up along the
        // line.
        const int x = qRound(QFontMetricsF(field()->font()).horizontalAdvance(held.left(shown)));
        const QRect place(x, field()->textMargins().top(), width, metrics.height());
        return QRect(field()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The order matters: the cursor visits the end first and the start last, so it comes to
        // rest at the start, which is the side in view if the range is wider than the field.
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

    // The edit is made on a copy of the text, so it takes effect only through setText(), which
    // replaces the whole text. Deleting 1 to 3 of "hello" leaves "hlo"; replacing the same range
    // with "a" gives "halo".
    void deleteText(int start, int end) override { field()->setText(field()->text().remove(start, end - start)); }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        field()->setText(field()->text().replace(start, end - start, text));
    }

private:
    // The cast holds because the constructor accepts nothing but a QtEdit.
    QtEdit *field() const { return static_cast<QtEdit *>(widget()); }
};

} // namespace

QAccessibleInterface *AccessibleEdit::interfaceFor(QtEdit *field)
{
    return new EditInterface(field);
}
