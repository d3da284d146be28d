// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StoredFont.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TForm;
class TObject;

// A window's stored layout: its properties and its controls, in the order they are created.
// Positions and sizes are pixels at 96 pixels per inch; each platform scales them to its screen's
// density as it scales everything else.

// A control's place in its window's client area and its size.
struct Rect {
    int left, top, width, height;
};

enum class SystemColor { BtnFace };
// Whether assistive technology is told of a label on its own when the label is shown.
enum class Announce { No, WhenShown };

// A click handler of the form that the layout belongs to. A row names one as
// &clickHandler<&TheForm::Handler>, so a misspelt or missing handler does not compile.
using ClickHandler = void (*)(TForm &form, TObject *sender);

template <class Handler>
struct FormOfClickHandler;
template <class Form>
struct FormOfClickHandler<void (Form::*)(TObject *)> {
    using type = Form;
};

// Only ever called on the form the layout was built into, so the form is of the handler's class.
template <auto Handler>
void clickHandler(TForm &form, TObject *sender)
{
    using Form = typename FormOfClickHandler<decltype(Handler)>::type;
    (static_cast<Form &>(form).*Handler)(sender);
}

// What each kind of control stores beyond what all of them do. Pictures and labels never take
// the focus; edit fields and buttons are all in the tab order.
namespace ControlKind {

struct Image {
    const char *picture; // the picture's path among the resources, as "pictures/task1.bmp"
};

struct Label {
    const char *caption;                           // UTF-8
    std::optional<StoredFont> font = std::nullopt; // std::nullopt: the window font
    Announce announce = Announce::No;
};

struct Edit {
    bool readOnly;
    int tabOrder;
};

struct Button {
    const char *caption;                           // UTF-8
    std::optional<StoredFont> font = std::nullopt; // std::nullopt: the window font
    int tabOrder;
    ClickHandler onClick = nullptr;
};

} // namespace ControlKind

struct ControlRow {
    std::variant<ControlKind::Image, ControlKind::Label, ControlKind::Edit, ControlKind::Button> kind;
    const char *name;
    Rect bounds; // a label sizes itself to its caption; its stored size is a note
    bool visible;
    std::string accessibleName = {}; // what assistive technology calls it; empty: its caption
    std::string accessibleDescription = {};

    // Where the control stands in the tab order; pictures and labels stand outside it.
    std::optional<int> tabOrder() const
    {
        if (const auto *edit = std::get_if<ControlKind::Edit>(&kind))
            return edit->tabOrder;
        if (const auto *button = std::get_if<ControlKind::Button>(&kind))
            return button->tabOrder;
        return std::nullopt;
    }
};

struct FormLayout {
    const char *caption;
    int left, top;     // of the window's outer frame on the screen
    int width, height; // outer size, frame included
    SystemColor color;
    StoredFont font;
    int pixelsPerInch;
    int textHeight;
    std::vector<ControlRow> controls;

    // The row of the control of that name; throws std::out_of_range when there is none.
    const ControlRow &control(std::string_view name) const
    {
        for (const ControlRow &row : controls) {
            if (row.name == name)
                return row;
        }
        throw std::out_of_range("The layout has no control " + std::string(name));
    }

    // The rows of the controls in the tab order, ranked by their tab orders, rows of the same one
    // in the stored order; pictures and labels stand outside it.
    std::vector<const ControlRow *> tabStops() const;
};
