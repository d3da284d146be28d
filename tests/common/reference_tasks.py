# SPDX-License-Identifier: GPL-3.0-or-later
"""The tasks as the tests in Python know them, written out here from the task texts rather than
taken from the program: each task's formula as its picture writes it and as a voice says it, and
the value it asks for. The tests in C++ have theirs in ReferenceTasks.h beside this file;
tst_taskcatalogue checks that both have a row for each task of the catalogue, and every test that
imports this one fails at once when the catalogue has a task more or less."""

from collections import namedtuple

import program_facts

Task = namedtuple("Task", "number formula spoken_formula value")

TASKS = [
    Task(1, "2a + 3b", "2 a plus 3 b", lambda a, b: 2 * a + 3 * b),
    Task(2, "a² + 3b", "a na druhú plus 3 b", lambda a, b: a * a + 3 * b),
    Task(3, "a² + b²", "a na druhú plus b na druhú", lambda a, b: a * a + b * b),
    Task(4, "4a + 3", "4 a plus 3", lambda a, b: 4 * a + 3),
    Task(5, "2·a·b", "2 krát a krát b", lambda a, b: 2 * a * b),
]

if len(TASKS) != program_facts.TASK_COUNT:
    raise AssertionError(
        f"the tests' reference (tests/common/reference_tasks.py) has {len(TASKS)} tasks, the catalogue"
        f" (exercise/TaskCatalogue.h) {program_facts.TASK_COUNT}: write each task into the reference")

# What each task asks for, by its formula as written and as spoken.
BY_FORMULA = {task.formula: task.value for task in TASKS}
BY_SPOKEN_FORMULA = {task.spoken_formula: task.value for task in TASKS}
