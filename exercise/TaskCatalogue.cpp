// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/TaskCatalogue.h"

namespace TaskCatalogue {
namespace {

constexpr bool numberedFromOneInOrder()
{
    for (std::size_t i = 0; i < Tasks.size(); ++i) {
        if (Tasks[i].number != static_cast<std::int32_t>(i + 1))
            return false;
    }
    return true;
}

constexpr bool eachInItsOwnPictureSlot()
{
    for (std::size_t i = 0; i < Tasks.size(); ++i) {
        if (indexOf(Tasks[i].pictureSlot) >= ExerciseControls::Controls.size())
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (Tasks[i].pictureSlot == Tasks[j].pictureSlot)
                return false;
        }
    }
    return true;
}

// Evaluates every task over the whole operand range at compile time. A signed overflow is not a
// constant expression, so a value that leaves 32 bits stops the build here.
constexpr bool everyValueIsExact()
{
    for (const Task &task : Tasks) {
        for (std::int32_t a = LowestOperand; a <= HighestOperand; ++a) {
            for (std::int32_t b = LowestOperand; b <= HighestOperand; ++b)
                task.expectedAnswer(a, b);
        }
    }
    return true;
}

static_assert(numberedFromOneInOrder());
static_assert(eachInItsOwnPictureSlot());
static_assert(LowestOperand <= HighestOperand);
static_assert(everyValueIsExact());

} // namespace

const Task *taskByNumber(std::int32_t taskNumber)
{
    if (taskNumber < 1 || taskNumber > TaskCount)
        return nullptr;
    return &Tasks[static_cast<std::size_t>(taskNumber - 1)];
}

} // namespace TaskCatalogue
