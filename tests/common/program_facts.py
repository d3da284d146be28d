# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests in Python take from the program's own sources rather than write out: the tasks
of the catalogue (exercise/TaskCatalogue.h) with the slots their pictures show in, the names the
window's layout gives the controls (exercise/ExerciseControls.h), and the controls in the order
the layout creates them (window/Form1Layout.cpp). The tests in C++ include the same sources. A
source this reader no longer understands fails every test that imports it, naming the file."""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent


class SourceNotUnderstood(Exception):
    pass


def _source(path):
    return (ROOT / path).read_text(encoding="utf-8")


def _block(path, start, end):
    """The part of a source between `start` and the next `end` after it."""
    text = _source(path)
    begin = text.find(start)
    finish = text.find(end, begin)
    if begin < 0 or finish < 0:
        raise SourceNotUnderstood(f"{path}: no {start!r} … {end!r}")
    return text[begin + len(start):finish]


def _control_names():
    """The names the layout gives the controls that the logic shows and hides, by enumerator."""
    table = _block("exercise/ExerciseControls.h", "to_array<NamedControl<Control>>({", "});")
    rows = re.findall(r"\{Control::(\w+),\s*\"(\w+)\"\}", table)
    if not rows or len(rows) != table.count("Control::"):
        raise SourceNotUnderstood(f"exercise/ExerciseControls.h: the controls' names read as {rows}")
    return dict(rows)


CONTROL_NAMES = _control_names()


def _pictures():
    """The picture slot of each task of the catalogue, in the tasks' order."""
    tasks = _block("exercise/TaskCatalogue.h", "to_array<Task>({", "});")
    rows = re.findall(r"\{\s*(\d+),\s*Control::(\w+)\s*,", tasks)
    numbers = [int(number) for number, _ in rows]
    if not rows or len(rows) != tasks.count("Control::") or numbers != list(range(1, len(rows) + 1)):
        raise SourceNotUnderstood(f"exercise/TaskCatalogue.h: the tasks read as {rows}")
    return [CONTROL_NAMES[slot] for _, slot in rows]


# The pictures' controls, one for each task: PICTURES[n - 1] shows task n.
PICTURES = _pictures()
TASK_COUNT = len(PICTURES)


def _layout_order():
    """The names of the controls in the order the layout creates them."""
    rows = _block("window/Form1Layout.cpp", ".controls =", "\n    };")
    found = [CONTROL_NAMES[slot] if slot else name
             for slot, name in re.findall(r"taskShownIn\(Control::(\w+)\)|\.name = \"(\w+)\"", rows)]
    missing = [picture for picture in PICTURES if picture not in found]
    if missing or len(set(found)) != len(found):
        raise SourceNotUnderstood(f"window/Form1Layout.cpp: the controls read as {found}, without {missing}")
    return found


CONTROLS = _layout_order()
