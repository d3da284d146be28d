// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceWindow.h"

#include "Form1Layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

QRect boundsOf(const ControlRow &row)
{
    return {row.left, row.top, row.width, row.height};
}

QLabel *blankPicture(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QPixmap picture(618, 103);
    picture.fill(Qt::white);
    label->setPixmap(picture);
    return label;
}

QWidget *controlFor(const ControlRow &row, QWidget *parent)
{
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
    case ControlKind::Image:
        return blankPicture(parent);
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::Edit: {
        auto *field = new QLineEdit(parent);
        field->setReadOnly(row.readOnly);
        return field;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    }
    return new QWidget(parent);
}

} // namespace

ReferenceWindow::ReferenceWindow()
{
    const FormLayout &layout = Form1Layout();
    setWindowTitle(QStringLiteral("Reference"));
    for (const ControlRow &row : layout.controls) {
        QWidget *control = controlFor(row, this);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(boundsOf(row));
        control->setVisible(row.visible);
        if (auto *button = qobject_cast<QPushButton *>(control); button && !m_firstButton)
            m_firstButton = button;
    }
    move(layout.left, layout.top);
    resize(layout.width, layout.height);
}
