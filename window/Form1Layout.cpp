// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1Layout.h"

#include "exercise/TaskCatalogue.h"
#include "window/Unit1.h"

#include <string>

namespace {

// Describes the exercise window as data: its caption, size and font, then one row per control. The
// five picture rows are generated from the task catalogue, so their accessible texts follow each
// task's formula; the other rows are spelt out by hand. TForm1 hands the layout to its base class
// and then fetches the controls by name, so a name changed here has to change in its constructor
// too. The pictures, the retry message and the check button start hidden and are shown later
// through TForm1::setControlVisible.
constexpr bool Shown = true;
constexpr bool Hidden = false;

// Negative heights follow the Windows convention of measuring the characters rather than the whole
// line cell. At the layout's 96 pixels per inch, 16 pixels come to 16 * 72 / 96 = 12 points.
constexpr StoredFont WindowFont{"MS Sans Serif", -16, Charset::Default, false};
constexpr StoredFont EqualsFont{"MS Sans Serif", -23, Charset::Default, false};
constexpr StoredFont RetryFont{"Times New Roman", -19, Charset::EastEurope, true};
constexpr StoredFont CreditsFont{"Times New Roman", -11, Charset::EastEurope, false};
constexpr StoredFont ButtonFont{"Times New Roman", -16, Charset::EastEurope, false};

// The band the task pictures share; only one of them is shown at a time.
constexpr Rect PictureBand{32, 24, 617, 105};

// What a task's picture shows, for assistive technology: as written, and as read aloud.
struct PictureText {
    // Ends up as the picture's accessible description, while the spoken form becomes its
    // accessible name.
    std::string written;
    std::string spoken;
};

PictureText pictureText(const Task &task)
{
    const std::string prefix =
        "Daná je operácia ∘ na množine prirodzených čísel, ktorá usporiadanej dvojici [a,b] priradí ";
    // Differs from the written prefix only where a voice would stumble: the operator sign becomes
    // a word and the brackets around the pair are dropped. A change to one wording has to be
    // repeated in the other.
    const std::string spokenPrefix =
        "Daná je operácia krúžok na množine prirodzených čísel, ktorá usporiadanej dvojici a, b priradí ";
    // The written text stops at the colon because the row of fields under the picture completes
    // the question. A listener does not see that row, so the spoken text names the expression to
    // work out.
    return {prefix + "hodnotu výrazu " + std::string(task.formula) + " . Vypočítajte:",
            spokenPrefix + "hodnotu výrazu " + std::string(task.spokenFormula) + ". Vypočítajte a krúžok b."};
}

// A picture slot, spelt out from the task it shows.
ControlRow pictureSlot(const Task &task, const char *picture)
{
    const PictureText text = pictureText(task);
    // Only the pointer from data() is passed on, without a length, so nameOf has to return
    // zero-terminated text. All five slots lie on the same band and start hidden, so whoever shows
    // one must hide the one before it.
    return {.kind = ControlKind::Image{.picture = picture},
            .name = nameOf(task.pictureSlot).data(),
            .bounds = PictureBand,
            .visible = Hidden,
            .accessibleName = text.spoken,
            .accessibleDescription = text.written};
}

} // namespace

const FormLayout &Form1Layout()
{
    using TaskCatalogue::taskShownIn;
    // Built on the first call and reused afterwards, so the catalogue is not consulted until a
    // form needs the layout. Bounds are left, top, width and height: Edit1 covers 272 to 305,
    // Label1 starts at 316, Edit2 at 336, Label2 at 381 and Edit3 at 400, which makes the row read
    // as an equation. Tab order is numbered separately from row order, starting at Button1.
    static const FormLayout layout{
        .caption = "Kolmira",
        .left = 192,
        .top = 114,
        .width = 696,
        .height = 415,
        .color = SystemColor::BtnFace,
        .font = WindowFont,
        .pixelsPerInch = 96,
        .textHeight = 20,
        .controls =
            {
                pictureSlot(taskShownIn(Control::Task1Picture), "pictures/task1.bmp"),
                pictureSlot(taskShownIn(Control::Task2Picture), "pictures/task2.bmp"),
                pictureSlot(taskShownIn(Control::Task3Picture), "pictures/task3.bmp"),
                pictureSlot(taskShownIn(Control::Task4Picture), "pictures/task4.bmp"),
                pictureSlot(taskShownIn(Control::Task5Picture), "pictures/task5.bmp"),
                {.kind = ControlKind::Label{.caption = "o"},
                 .name = "Label1",
                 .bounds = {316, 157, 9, 20},
                 .visible = Shown,
                 .accessibleName = "krúžok"},
                {.kind = ControlKind::Label{.caption = "=", .font = EqualsFont},
                 .name = "Label2",
                 .bounds = {381, 153, 14, 29},
                 .visible = Shown,
                 .accessibleName = "rovná sa"},
                {.kind = ControlKind::Label{.caption = "Nesprávne, skúste znovu.",
                                            .font = RetryFont,
                                            .announce = Announce::WhenShown},
                 .name = "Label3",
                 .bounds = {248, 200, 206, 22},
                 .visible = Hidden},
                {.kind =
                     ControlKind::Label{.caption = "Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel",
                                        .font = CreditsFont},
                 .name = "Label4",
                 .bounds = {184, 360, 360, 14},
                 .visible = Shown},
                {.kind = ControlKind::Button{.caption = "Ďalšiu úlohu",
                                             .font = ButtonFont,
                                             .tabOrder = 0,
                                             .onClick = &clickHandler<&TForm1::Button1Click>},
                 .name = "Button1",
                 .bounds = {224, 288, 273, 57},
                 .visible = Shown},
                {.kind = ControlKind::Edit{.readOnly = true, .tabOrder = 1},
                 .name = "Edit1",
                 .bounds = {272, 152, 33, 28},
                 .visible = Shown,
                 .accessibleName = "Operand a"},
                {.kind = ControlKind::Edit{.readOnly = true, .tabOrder = 2},
                 .name = "Edit2",
                 .bounds = {336, 152, 33, 28},
                 .visible = Shown,
                 .accessibleName = "Operand b"},
                {.kind = ControlKind::Edit{.readOnly = false, .tabOrder = 3},
                 .name = "Edit3",
                 .bounds = {400, 152, 49, 28},
                 .visible = Shown,
                 .accessibleName = "Výsledok a krúžok b"},
                {.kind = ControlKind::Button{.caption = "Skontroluj",
                                             .font = ButtonFont,
                                             .tabOrder = 4,
                                             .onClick = &clickHandler<&TForm1::Button2Click>},
                 .name = "Button2",
                 .bounds = {280, 240, 145, 33},
                 .visible = Hidden},
            },
    };
    // The reference stays valid after the call because the layout is static.
    return layout;
}
