// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseControls.h"

#include <array>
#include <cstdint>
#include <string_view>

struct Task {
    std::int32_t number;
    Control pictureSlot;            // where its picture is shown
    std::string_view formula;       // as its picture writes it
    std::string_view spokenFormula; // as assistive technology reads it out
    std::int32_t (*expectedAnswer)(std::int32_t a, std::int32_t b);
};

namespace TaskCatalogue {

// Both operands of a task are drawn from this range, ends included.
inline constexpr std::int32_t LowestOperand = -10;
inline constexpr std::int32_t HighestOperand = 19;

inline constexpr auto Tasks = std::to_array<Task>({
    {1, Control::Task1Picture, "2a + 3b", "2 a plus 3 b", [](std::int32_t a, std::int32_t b) { return 2 * a + 3 * b; }},
    {2, Control::Task2Picture, "a\u00b2 + 3b", "a na druhú plus 3 b",
     [](std::int32_t a, std::int32_t b) { return a * a + 3 * b; }},
    {3, Control::Task3Picture, "a\u00b2 + b\u00b2", "a na druhú plus b na druhú",
     [](std::int32_t a, std::int32_t b) { return a * a + b * b; }},
    {4, Control::Task4Picture, "4a + 3", "4 a plus 3", [](std::int32_t a, std::int32_t) { return 4 * a + 3; }},
    {5, Control::Task5Picture, "2\u00b7a\u00b7b", "2 krát a krát b",
     [](std::int32_t a, std::int32_t b) { return (a + a) * b; }},
});

inline constexpr auto TaskCount = static_cast<std::int32_t>(Tasks.size());
inline constexpr std::int32_t OperandCount = HighestOperand - LowestOperand + 1;

// The tasks' picture slots, in the tasks' order.
inline constexpr std::array<Control, Tasks.size()> PictureSlots = [] {
    std::array<Control, Tasks.size()> inOrder{};
    for (std::size_t i = 0; i < Tasks.size(); ++i)
        inOrder[i] = Tasks[i].pictureSlot;
    return inOrder;
}();

// The task with this number, or nullptr for any number outside the catalogue (0 before the first
// task).
const Task *taskByNumber(std::int32_t taskNumber);

// The task whose picture is shown in `slot`; a slot without a task does not compile.
consteval const Task &taskShownIn(Control slot)
{
    for (const Task &task : Tasks) {
        if (task.pictureSlot == slot)
            return task;
    }
    throw "no task is shown in this slot";
}

} // namespace TaskCatalogue
