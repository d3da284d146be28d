// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ExerciseState;
class ExerciseWindow;
class RandomSource;

// "Ďalšiu úlohu": draws a task and its two operands, shows the task's picture alone, writes the
// operands, empties the answer field and swaps the buttons.
void drawNewTask(ExerciseState &state, ExerciseWindow &window, RandomSource &random);
