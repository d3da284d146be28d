// SPDX-License-Identifier: GPL-3.0-or-later
#include "VariantWindow.h"

#include "FontMapping.h"
#include "TImage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

#include <optional>

namespace {

// Builds a window of plain Qt controls and adds the start-up work the given flags ask for. The
// constructor first settles which widget holds the controls, the window itself or a client inside
// a scroll area, and then a Builder creates them under it. Builder's methods create the control
// and pass it to place, which sets font, geometry and visibility. The fonts flag acts twice, on
// the window's own font and on the faces handed to place.
constexpr FontSpec WindowFont{"MS Sans Serif", -16, Charset::Default, false};
constexpr FontSpec EqualsFont{"MS Sans Serif", -23, Charset::Default, false};
constexpr FontSpec RetryFont{"Times New Roman", -19, Charset::EastEurope, true};
constexpr FontSpec CreditsFont{"Times New Roman", -11, Charset::EastEurope, false};
constexpr FontSpec ButtonFont{"Times New Roman", -16, Charset::EastEurope, false};

class Builder {
public:
    Builder(QWidget *parent, bool fonts)
        : m_parent(parent)
        , m_fonts(fonts)
    {
    }

    template <class Control>
    Control *place(Control *control, QRect geometry, bool shown, std::optional<FontSpec> font = std::nullopt)
    {
        // Without the fonts flag a requested face is ignored. A control given no face inherits the
        // window's font.
        if (m_fonts && font)
            control->setFont(fontFor(*font));
        control->setGeometry(geometry);
        // An explicit hide matters: Qt shows a window's children with it unless they were hidden
        // by name.
        control->setVisible(shown);
        return control;
    }

    void picture(int number, const Additions &additions)
    {
        // Tested first, so it wins when both picture flags are set.
        if (additions.noPictures) {
            place(new QLabel(m_parent), {32, 24, 617, 105}, false);
            return;
        }
        if (additions.pictures) {
            // Decoded at start, as the slots did before they decoded on first show.
            auto *slot = new TImage(QStringLiteral(":/pictures/task%1.bmp").arg(number), m_parent);
            slot->picture();
            place(slot, {32, 24, 617, 105}, false);
            return;
        }
        auto *label = new QLabel(m_parent);
        QPixmap blank(618, 103);
        // A new QPixmap has undefined contents until it is filled.
        blank.fill(Qt::white);
        label->setPixmap(blank);
        place(label, {32, 24, 617, 105}, false);
    }

    void caption(const char *text, QRect geometry, bool shown, std::optional<FontSpec> font = std::nullopt)
    {
        place(new QLabel(QString::fromUtf8(text), m_parent), geometry, shown, font);
    }

    void edit(int left, int width, bool readOnly)
    {
        place(new QLineEdit(m_parent), {left, 152, width, 28}, true)->setReadOnly(readOnly);
    }

    void button(const char *text, QRect geometry, bool shown)
    {
        place(new QPushButton(QString::fromUtf8(text), m_parent), geometry, shown, ButtonFont);
    }

private:
    QWidget *m_parent;
    bool m_fonts;
};

} // namespace

VariantWindow::VariantWindow(const Additions &additions)
{
    setWindowTitle(QStringLiteral("Variant"));
    QWidget *parent = this;
    if (additions.scrollArea) {
        auto *scrollArea = new QScrollArea(this);
        auto *client = new QWidget;
        // The far edges of the outermost controls: the pictures end at 32 + 617 = 649, the credits
        // line at 360 + 14 = 374.
        client->setMinimumSize(649, 374);
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setWidgetResizable(true);
        // The scroll area takes ownership of the client, which was made without a parent.
        scrollArea->setWidget(client);
        // No layout manages the scroll area, so it gets the window's size by hand.
        scrollArea->resize(696, 415);
        parent = client;
    }
    if (additions.fonts)
        setFont(fontFor(WindowFont));

    Builder build(parent, additions.fonts);
    for (int number = 1; number <= 5; ++number)
        build.picture(number, additions);
    build.caption("o", {316, 157, 9, 20}, true);
    build.caption("=", {381, 153, 14, 29}, true, EqualsFont);
    build.caption("Nesprávne, skúste znovu.", {248, 200, 206, 22}, false, RetryFont);
    build.caption("Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", {184, 360, 360, 14}, true,
                  CreditsFont);
    // Made before the fields, so it precedes them in Qt's default Tab order, which follows
    // creation.
    build.button("Ďalšiu úlohu", {224, 288, 273, 57}, true);
    build.edit(272, 33, true);
    build.edit(336, 33, true);
    build.edit(400, 49, false);
    build.button("Skontroluj", {280, 240, 145, 33}, false);
    move(192, 114);
    resize(696, 415);
}
