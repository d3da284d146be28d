// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/TaskCatalogue.h"

#include <array>
#include <string_view>

// The tasks as the tests of C++ know them: written out here from the task texts, never taken from
// the catalogue, so that a test compares the program with an independent statement. Python's tests
// have theirs in reference_tasks.py beside this file.
struct ReferenceTask {
    int number;
    std::string_view formula;       // as its picture writes it
    std::string_view spokenFormula; // as a voice says it
    long long (*value)(long long a, long long b);
};

inline constexpr auto ReferenceTasks = std::to_array<ReferenceTask>({
    {1, "2a + 3b", "2 a plus 3 b", [](long long a, long long b) { return 2 * a + 3 * b; }},
    {2, "a² + 3b", "a na druhú plus 3 b", [](long long a, long long b) { return a * a + 3 * b; }},
    {3, "a² + b²", "a na druhú plus b na druhú", [](long long a, long long b) { return a * a + b * b; }},
    {4, "4a + 3", "4 a plus 3", [](long long a, long long) { return 4 * a + 3; }},
    {5, "2·a·b", "2 krát a krát b", [](long long a, long long b) { return 2 * a * b; }},
});

// A task added to the catalogue, or taken from it, fails every test that knows the tasks.
static_assert(ReferenceTasks.size() == TaskCatalogue::Tasks.size(), "the reference and the catalogue differ in tasks");

// The reference of task `number`, or nullptr for a number that selects no task.
constexpr const ReferenceTask *referenceTask(long long number)
{
    for (const ReferenceTask &task : ReferenceTasks) {
        if (task.number == number)
            return &task;
    }
    return nullptr;
}
