// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskCatalogue.h"

namespace {

// Operands lie in -10..19, so no value here leaves -380..722: plain 32-bit arithmetic is exact.
constexpr std::array<Task, 5> Tasks{{
    {1, Control::Image1, "2a + 3b", [](std::int32_t a, std::int32_t b) { return 2 * a + 3 * b; }},
    {2, Control::Image2, "a\u00b2 + 3b", [](std::int32_t a, std::int32_t b) { return a * a + 3 * b; }},
    {3, Control::Image3, "a\u00b2 + b\u00b2", [](std::int32_t a, std::int32_t b) { return a * a + b * b; }},
    {4, Control::Image4, "4a + 3", [](std::int32_t a, std::int32_t) { return 4 * a + 3; }},
    {5, Control::Image5, "2\u00b7a\u00b7b", [](std::int32_t a, std::int32_t b) { return (a + a) * b; }},
}};

} // namespace

const Task *TaskCatalogue::taskByNumber(std::int32_t taskNumber)
{
    if (taskNumber < 1 || taskNumber > static_cast<std::int32_t>(Tasks.size()))
        return nullptr;
    return &Tasks[static_cast<std::size_t>(taskNumber - 1)];
}
