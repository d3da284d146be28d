// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The controls the exercise logic shows or hides.
enum class Control { Image1, Image2, Image3, Image4, Image5, Button1, Button2, Label3 };

// The fields whose text the exercise logic reads or writes.
enum class Field { Edit1, Edit2, Edit3 };

template <class Id>
struct NamedControl {
    Id id;
    std::string_view name; // as the window's layout names it
};

namespace ExerciseControls {

// Every control and field, in the order of their enumerations, with its name in the window.
inline constexpr auto Controls = std::to_array<NamedControl<Control>>({
    {Control::Image1, "Image1"},
    {Control::Image2, "Image2"},
    {Control::Image3, "Image3"},
    {Control::Image4, "Image4"},
    {Control::Image5, "Image5"},
    {Control::Button1, "Button1"},
    {Control::Button2, "Button2"},
    {Control::Label3, "Label3"},
});

inline constexpr auto Fields = std::to_array<NamedControl<Field>>({
    {Field::Edit1, "Edit1"},
    {Field::Edit2, "Edit2"},
    {Field::Edit3, "Edit3"},
});

template <class Id, std::size_t Count>
constexpr bool inEnumerationOrder(const std::array<NamedControl<Id>, Count> &table)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (static_cast<std::size_t>(table[i].id) != i)
            return false;
    }
    return true;
}
static_assert(inEnumerationOrder(Controls) && inEnumerationOrder(Fields), "the tables are indexed by the enumerations");

} // namespace ExerciseControls

// The position of a control or field in its table, for arrays kept per control.
constexpr std::size_t indexOf(Control control)
{
    return static_cast<std::size_t>(control);
}
constexpr std::size_t indexOf(Field field)
{
    return static_cast<std::size_t>(field);
}

constexpr std::string_view nameOf(Control control)
{
    return ExerciseControls::Controls[indexOf(control)].name;
}
constexpr std::string_view nameOf(Field field)
{
    return ExerciseControls::Fields[indexOf(field)].name;
}
