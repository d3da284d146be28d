// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/AnswerCheck.h"

#include "exercise/ExerciseState.h"
#include "exercise/ExerciseWindow.h"
#include "exercise/IntConversion.h"
#include "exercise/TaskCatalogue.h"

namespace {

// An unsigned range test on the 8-bit code: every byte of a non-ASCII character fails it.
bool isDigit(char c)
{
    // One comparison covers both ends: '/' lies just below '0' and wraps to 255.
    return static_cast<unsigned char>(static_cast<unsigned char>(c) - '0') < 10;
}

} // namespace

void checkAnswer(ExerciseState &state, ExerciseWindow &window)
{
    state.AnswerIsNumber = true;
    state.AnswerText = window.fieldText(Field::Answer);

    const std::string &answer = state.AnswerText;
    if (answer.empty() || (answer.front() != '-' && !isDigit(answer.front())))
        state.AnswerIsNumber = false;

    // The scan visits every later position, even after a failure.
    const auto length = static_cast<std::int32_t>(answer.size());
    if (length >= 2) {
        // CharIndex counts from 1, hence the - 1 below. For "-12" the loop visits 2 and 3 and
        // leaves 4; a shorter answer leaves the earlier value.
        for (state.CharIndex = 2; state.CharIndex <= length; ++state.CharIndex) {
            if (!isDigit(answer[static_cast<std::size_t>(state.CharIndex - 1)]))
                state.AnswerIsNumber = false;
        }
    }

    if (!state.AnswerIsNumber)
        window.setFieldText(Field::Answer, "0");

    // Before the first draw TaskNumber is 0, and the check ends here without a verdict.
    const Task *task = TaskCatalogue::taskByNumber(state.TaskNumber);
    if (!task)
        return;

    // Read again from the field, not from AnswerText, so a substituted "0" is judged like a typed
    // one: it is right for 2·a·b when a is 0.
    const std::int32_t answerValue = StrToInt(window.fieldText(Field::Answer));
    if (answerValue == task->expectedAnswer(state.OperandA, state.OperandB)) {
        window.setControlVisible(Control::NewTaskButton, true);
        window.setControlVisible(Control::CheckButton, false);
        window.setControlVisible(Control::RetryMessage, false);
    } else {
        // The buttons stay as they are, so the user can check again.
        window.setControlVisible(Control::RetryMessage, true);
    }
}
