// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/NewTask.h"

#include "exercise/ExerciseState.h"
#include "exercise/ExerciseWindow.h"
#include "exercise/IntConversion.h"
#include "exercise/RandomSource.h"
#include "exercise/TaskCatalogue.h"

namespace {

using TaskCatalogue::LowestOperand;
using TaskCatalogue::OperandCount;
using TaskCatalogue::TaskCount;

} // namespace

void drawNewTask(ExerciseState &state, ExerciseWindow &window, RandomSource &random)
{
    // Must come before the three draws below, which all continue the one sequence it starts.
    random.reseed();
    // drawBelow gives 0 to 4 for five tasks, so the number runs from 1 to 5.
    state.TaskNumber = 1 + random.drawBelow(TaskCount);

    const Task *task = TaskCatalogue::taskByNumber(state.TaskNumber);
    if (task)
        window.setControlVisible(task->pictureSlot, true);
    // Every slot is set, so exactly the drawn task's slot is visible whatever was visible before.
    for (Control slot : TaskCatalogue::PictureSlots) {
        if (!task || slot != task->pictureSlot)
            window.setControlVisible(slot, false);
    }
    // Stays hidden until checkAnswer accepts an answer, and CheckButton takes its turn meanwhile.
    window.setControlVisible(Control::NewTaskButton, false);

    // OperandCount is 19 - (-10) + 1 = 30, so a draw of 0 gives -10 and one of 29 gives 19.
    state.OperandA = random.drawBelow(OperandCount) + LowestOperand;
    state.OperandB = random.drawBelow(OperandCount) + LowestOperand;

    window.setFieldText(Field::OperandA, IntToStr(state.OperandA));
    window.setFieldText(Field::OperandB, IntToStr(state.OperandB));
    window.setFieldText(Field::Answer, std::string());
    window.setControlVisible(Control::CheckButton, true);
}
