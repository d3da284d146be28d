// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form1Layout.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr bool Shown = true;
constexpr bool Hidden = false;
constexpr bool ReadOnly = true;
constexpr bool Editable = false;

constexpr FontSpec WindowFont{"MS Sans Serif", -16, Charset::Default, false};
constexpr FontSpec EqualsFont{"MS Sans Serif", -23, Charset::Default, false};
constexpr FontSpec RetryFont{"Times New Roman", -19, Charset::EastEurope, true};
constexpr FontSpec CreditsFont{"Times New Roman", -11, Charset::EastEurope, false};
constexpr FontSpec ButtonFont{"Times New Roman", -16, Charset::EastEurope, false};

// What each slot's picture asks for, as read aloud; the picture itself writes it.
constexpr std::array<std::string_view, 5> SpokenFormulas{
    "2 a plus 3 b",
    "a na druhú plus 3 b",
    "a na druhú plus b na druhú",
    "4 a plus 3",
    "2 krát a krát b",
};

// What a picture shows, for assistive technology: as read aloud, and as written.
struct PictureText {
    std::string spoken;
    std::string written;
};

PictureText pictureText(std::string_view formula, std::size_t slotIndex)
{
    const std::string prefix = "Daná je operácia ∘ na množine prirodzených čísel, ktorá usporiadanej dvojici [a,b] priradí ";
    const std::string spokenPrefix =
        "Daná je operácia krúžok na množine prirodzených čísel, ktorá usporiadanej dvojici a, b priradí ";
    return {spokenPrefix + "hodnotu výrazu " + std::string(SpokenFormulas[slotIndex]) + ". Vypočítajte a krúžok b.",
            prefix + "hodnotu výrazu " + std::string(formula) + " . Vypočítajte:"};
}

} // namespace

const FormLayout &Form1Layout()
{
    static const std::array<PictureText, 5> pictures{
        pictureText("2a + 3b", 0),
        pictureText("a² + 3b", 1),
        pictureText("a² + b²", 2),
        pictureText("4a + 3", 3),
        pictureText("2·a·b", 4),
    };
    // clang-format off
    static const FormLayout layout{
        "Kolmira", 192, 114, 696, 415, SystemColor::BtnFace, WindowFont, 96, 20,
        {
            // kind, name, left, top, width, height, caption, own font, at start, read-only, tab order, OnClick, picture, accessible name, description, announced
            {ControlKind::Image, "Image1", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task1.bmp", pictures[0].spoken.c_str(), pictures[0].written.c_str()},
            {ControlKind::Image, "Image2", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task2.bmp", pictures[1].spoken.c_str(), pictures[1].written.c_str()},
            {ControlKind::Image, "Image3", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task3.bmp", pictures[2].spoken.c_str(), pictures[2].written.c_str()},
            {ControlKind::Image, "Image4", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task4.bmp", pictures[3].spoken.c_str(), pictures[3].written.c_str()},
            {ControlKind::Image, "Image5", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task5.bmp", pictures[4].spoken.c_str(), pictures[4].written.c_str()},
            {ControlKind::Label, "Label1", 316, 157, 9, 20, "o", std::nullopt, Shown, Editable, NoTabStop, nullptr, nullptr, "krúžok"},
            {ControlKind::Label, "Label2", 381, 153, 14, 29, "=", EqualsFont, Shown, Editable, NoTabStop, nullptr, nullptr, "rovná sa"},
            {ControlKind::Label, "Label3", 248, 200, 206, 22, "Nesprávne, skúste znovu.", RetryFont, Hidden, Editable, NoTabStop, nullptr, nullptr, nullptr, nullptr, Announce::WhenShown},
            {ControlKind::Label, "Label4", 184, 360, 360, 14, "Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", CreditsFont, Shown, Editable, NoTabStop, nullptr, nullptr, nullptr},
            {ControlKind::Button, "Button1", 224, 288, 273, 57, "Ďalšiu úlohu", ButtonFont, Shown, Editable, 0, "Button1Click", nullptr, nullptr},
            {ControlKind::Edit, "Edit1", 272, 152, 33, 28, nullptr, std::nullopt, Shown, ReadOnly, 1, nullptr, nullptr, "Operand a"},
            {ControlKind::Edit, "Edit2", 336, 152, 33, 28, nullptr, std::nullopt, Shown, ReadOnly, 2, nullptr, nullptr, "Operand b"},
            {ControlKind::Edit, "Edit3", 400, 152, 49, 28, nullptr, std::nullopt, Shown, Editable, 3, nullptr, nullptr, "Výsledok a krúžok b"},
            {ControlKind::Button, "Button2", 280, 240, 145, 33, "Skontroluj", ButtonFont, Hidden, Editable, 4, "Button2Click", nullptr, nullptr},
        },
    };
    // clang-format on
    return layout;
}

std::string_view Form1SpokenFormula(std::size_t slotIndex)
{
    return slotIndex < SpokenFormulas.size() ? SpokenFormulas[slotIndex] : std::string_view();
}
