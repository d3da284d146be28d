// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ExerciseState;
class ExerciseWindow;

// "Skontroluj": judges the answer field against the current task. An answer without the form of
// an integer becomes "0"; one that does not fit 32 bits raises EConvertError and changes nothing
// that can be seen.
void checkAnswer(ExerciseState &state, ExerciseWindow &window);
