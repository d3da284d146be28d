// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExpectedAnswer.h"

#include "TaskCatalogue.h"

// Maps a picture slot to its task by trying task numbers from 1 until the lookup returns null, and
// lets the first task found compute the answer from both operands.
std::size_t pictureSlotCount()
{
    return TaskCatalogue::PictureSlots.size();
}

std::optional<int> expectedAnswer(std::size_t slot, int a, int b)
{
    if (slot >= TaskCatalogue::PictureSlots.size())
        return std::nullopt;
    for (int number = 1;; ++number) {
        const Task *task = TaskCatalogue::taskByNumber(number);
        if (!task)
            return std::nullopt;
        if (task->pictureSlot == TaskCatalogue::PictureSlots[slot])
            return task->expectedAnswer(a, b);
    }
}
