// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// What the drill remembers between two clicks. The program keeps exactly one instance for its
// whole run; nothing ever resets it.
struct ExerciseState {
    std::int32_t TaskNumber = 0; // the drawn task's number; 0 means no task yet
    std::int32_t OperandA = 0;
    std::int32_t OperandB = 0;
    std::int32_t CharIndex = 0; // 1-based position the answer scan looked at last
    bool AnswerIsNumber = false;
    std::string AnswerText; // the answer field's text as the last check found it (UTF-8)
};
