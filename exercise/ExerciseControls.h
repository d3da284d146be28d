// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The controls the exercise logic shows or hides, named for what they are to it; the window knows
// them by the names its layout stores (the table below).
enum class Control {
    Task1Picture,
    Task2Picture,
    Task3Picture,
    Task4Picture,
    Task5Picture,
    NewTaskButton,
    CheckButton,
    RetryMessage,
};

// The fields whose text the exercise logic reads or writes.
enum class Field { OperandA, OperandB, Answer };

template <class Id>
struct NamedControl {
    Id id;
    std::string_view name; // as the window's layout names it
};

namespace ExerciseControls {

// Every control and field, in the order of their enumerations, with its name in the window.
// An enumerator put in among the others without its row fails the check below; one put at the end
// without it makes nameOf throw std::out_of_range when it is first named.
inline constexpr auto Controls = std::to_array<NamedControl<Control>>({
    {Control::Task1Picture, "Image1"},
    {Control::Task2Picture, "Image2"},
    {Control::Task3Picture, "Image3"},
    {Control::Task4Picture, "Image4"},
    {Control::Task5Picture, "Image5"},
    {Control::NewTaskButton, "Button1"},
    {Control::CheckButton, "Button2"},
    {Control::RetryMessage, "Label3"},
});

inline constexpr auto Fields = std::to_array<NamedControl<Field>>({
    {Field::OperandA, "Edit1"},
    {Field::OperandB, "Edit2"},
    {Field::Answer, "Edit3"},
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
    return ExerciseControls::Controls.at(indexOf(control)).name;
}
constexpr std::string_view nameOf(Field field)
{
    return ExerciseControls::Fields.at(indexOf(field)).name;
}
