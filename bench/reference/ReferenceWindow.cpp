// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr bool Shown = true;
constexpr bool Hidden = false;

template <class Control>
Control *place(Control *control, const char *name, QRect geometry, bool shown)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    control->setVisible(shown);
    return control;
}

void blankPicture(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    QPixmap picture(618, 103);
    picture.fill(Qt::white);
    label->setPixmap(picture);
    place(label, name, {32, 24, 617, 105}, Hidden);
}

void caption(QWidget *parent, const char *name, const char *text, QRect geometry, bool shown)
{
    place(new QLabel(QString::fromUtf8(text), parent), name, geometry, shown);
}

void edit(QWidget *parent, const char *name, int left, int width, bool readOnly)
{
    auto *field = place(new QLineEdit(parent), name, {left, 152, width, 28}, Shown);
    field->setReadOnly(readOnly);
}

QPushButton *button(QWidget *parent, const char *name, const char *text, QRect geometry, bool shown)
{
    return place(new QPushButton(QString::fromUtf8(text), parent), name, geometry, shown);
}

} // namespace

ReferenceWindow::ReferenceWindow()
{
    setWindowTitle(QStringLiteral("Reference"));
    for (const char *name : {"Image1", "Image2", "Image3", "Image4", "Image5"})
        blankPicture(this, name);
    caption(this, "Label1", "o", {316, 157, 9, 20}, Shown);
    caption(this, "Label2", "=", {381, 153, 14, 29}, Shown);
    caption(this, "Label3", "Nesprávne, skúste znovu.", {248, 200, 206, 22}, Hidden);
    caption(this, "Label4", "Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", {184, 360, 360, 14},
            Shown);
    m_firstButton = button(this, "Button1", "Ďalšiu úlohu", {224, 288, 273, 57}, Shown);
    edit(this, "Edit1", 272, 33, true);
    edit(this, "Edit2", 336, 33, true);
    edit(this, "Edit3", 400, 49, false);
    button(this, "Button2", "Skontroluj", {280, 240, 145, 33}, Hidden);
    move(192, 114);
    resize(696, 415);
}
