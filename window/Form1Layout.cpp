// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form1Layout.h"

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

} // namespace

const FormLayout &Form1Layout()
{
    static const FormLayout layout{
        "Kolmira", 192, 114, 696, 415, SystemColor::BtnFace, WindowFont, 96, 20,
        {
            // kind, name, left, top, width, height, caption, own font, at start, read-only, tab order, OnClick, picture
            {ControlKind::Image, "Image1", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task1.bmp"},
            {ControlKind::Image, "Image2", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task2.bmp"},
            {ControlKind::Image, "Image3", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task3.bmp"},
            {ControlKind::Image, "Image4", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task4.bmp"},
            {ControlKind::Image, "Image5", 32, 24, 617, 105, nullptr, std::nullopt, Hidden, Editable, NoTabStop, nullptr, ":/pictures/task5.bmp"},
            {ControlKind::Label, "Label1", 316, 157, 9, 20, "o", std::nullopt, Shown, Editable, NoTabStop, nullptr, nullptr},
            {ControlKind::Label, "Label2", 381, 153, 14, 29, "=", EqualsFont, Shown, Editable, NoTabStop, nullptr, nullptr},
            {ControlKind::Label, "Label3", 248, 200, 206, 22, "Nesprávne, skúste znovu.", RetryFont, Hidden, Editable, NoTabStop, nullptr, nullptr},
            {ControlKind::Label, "Label4", 184, 360, 360, 14, "Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel", CreditsFont, Shown, Editable, NoTabStop, nullptr, nullptr},
            {ControlKind::Button, "Button1", 224, 288, 273, 57, "Ďalšiu úlohu", ButtonFont, Shown, Editable, 0, "Button1Click", nullptr},
            {ControlKind::Edit, "Edit1", 272, 152, 33, 28, nullptr, std::nullopt, Shown, ReadOnly, 1, nullptr, nullptr},
            {ControlKind::Edit, "Edit2", 336, 152, 33, 28, nullptr, std::nullopt, Shown, ReadOnly, 2, nullptr, nullptr},
            {ControlKind::Edit, "Edit3", 400, 152, 49, 28, nullptr, std::nullopt, Shown, Editable, 3, nullptr, nullptr},
            {ControlKind::Button, "Button2", 280, 240, 145, 33, "Skontroluj", ButtonFont, Hidden, Editable, 4, "Button2Click", nullptr},
        },
    };
    return layout;
}
