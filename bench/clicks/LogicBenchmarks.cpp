// SPDX-License-Identifier: GPL-3.0-or-later
// One click's worth of the exercise logic, against a window that costs next to nothing.
#include "bench/clicks/InertWindow.h"
#include "exercise/AnswerCheck.h"
#include "exercise/ExerciseState.h"
#include "exercise/IntConversion.h"
#include "exercise/NewTask.h"
#include "exercise/TaskCatalogue.h"
#include "exercise/TaskRandom.h"

#include <benchmark/benchmark.h>

namespace {

void newTask(benchmark::State &run)
{
    ExerciseState state;
    InertWindow window;
    TaskRandom random; // the program's own generator, reseeded from the clock on every click
    for (auto _ : run) {
        drawNewTask(state, window, random);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(newTask)->Name("logic/new task");

enum class Answer { Right, Wrong, NotANumber, OutOfRange };

std::string answerText(Answer answer, const ExerciseState &state)
{
    const std::int32_t right =
        TaskCatalogue::taskByNumber(state.TaskNumber)->expectedAnswer(state.OperandA, state.OperandB);
    switch (answer) {
    case Answer::Right: return IntToStr(right);
    case Answer::Wrong: return IntToStr(right + 1);
    case Answer::NotANumber: return "12a";
    case Answer::OutOfRange: return "99999999999";
    }
    return {};
}

// Each click first writes the answer into the field, as the pupil's typing would have.
void answerCheck(benchmark::State &run, Answer answer)
{
    ExerciseState state;
    state.TaskNumber = 3;
    state.OperandA = 17;
    state.OperandB = -9;
    InertWindow window;
    const std::string text = answerText(answer, state);
    for (auto _ : run) {
        window.setFieldText(Field::Answer, text);
        try {
            checkAnswer(state, window);
        } catch (const EConvertError &) {
            // what the application's error report would receive
        }
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK_CAPTURE(answerCheck, right, Answer::Right)->Name("logic/answer check/right answer");
BENCHMARK_CAPTURE(answerCheck, wrong, Answer::Wrong)->Name("logic/answer check/wrong answer");
BENCHMARK_CAPTURE(answerCheck, notANumber, Answer::NotANumber)->Name("logic/answer check/not a number");
BENCHMARK_CAPTURE(answerCheck, outOfRange, Answer::OutOfRange)->Name("logic/answer check/out of range");

} // namespace
