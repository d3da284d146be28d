// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/reference/ReferenceWindow.h"

#include "platform/qt/QtRect.h"
#include "window/Form1Layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <variant>

namespace {

// Builds a plain Qt window with the controls of Form1Layout. The constructor walks the layout's
// rows, controlFor makes the widget that fits the row's kind, and name, place and visibility are
// then set the same way whatever the kind. Image rows get a blank white picture, so no picture has
// to be loaded. The window is the parent of the controls and deletes them with itself.
QLabel *blankPicture(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QPixmap picture(618, 103);
    picture.fill(Qt::white);
    label->setPixmap(picture);
    return label;
}

// Overloads that std::visit picks by the kind of control a row holds.
template <class... Kinds>
struct Overloaded : Kinds... {
    using Kinds::operator()...;
};

QWidget *controlFor(const ControlRow &row, QWidget *parent)
{
    // The lambdas name QWidget * as their result because std::visit needs one type from all of
    // them; a kind without a lambda does not compile.
    return std::visit(Overloaded{
                          [&](const ControlKind::Image &) -> QWidget * { return blankPicture(parent); },
                          [&](const ControlKind::Label &label) -> QWidget * {
                              return new QLabel(QString::fromUtf8(label.caption), parent);
                          },
                          [&](const ControlKind::Edit &edit) -> QWidget * {
                              auto *field = new QLineEdit(parent);
                              field->setReadOnly(edit.readOnly);
                              return field;
                          },
                          [&](const ControlKind::Button &button) -> QWidget * {
                              return new QPushButton(QString::fromUtf8(button.caption), parent);
                          },
                      },
                      row.kind);
}

} // namespace

ReferenceWindow::ReferenceWindow()
{
    const FormLayout &layout = Form1Layout();
    setWindowTitle(QStringLiteral("Reference"));
    for (const ControlRow &row : layout.controls) {
        QWidget *control = controlFor(row, this);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(qRectOf(row.bounds));
        control->setVisible(row.visible);
    }
    // Looked up after the loop, since the controls and their names exist only then; null if no
    // button row is named Button1.
    m_newTaskButton = findChild<QPushButton *>(QStringLiteral("Button1"));
    move(layout.left, layout.top);
    resize(layout.width, layout.height);
}
