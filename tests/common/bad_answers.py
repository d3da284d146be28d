# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of typed answers and what the check makes of each, as the tests in Python read it from
bad_answers.json beside this file; the tests in C++ have it as a header the build writes from the
same file. The end-to-end tests type the rows marked for them into a task of the real program."""

import json
import os
from collections import namedtuple

Answer = namedtuple("Answer", "name typed field_after error judged")

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "bad_answers.json"), encoding="utf-8") as table:
    _TABLE = json.load(table)


def _answer(row):
    typed = row["typed"] * row["repeated"]
    field_after = row["fieldAfter"].replace("{typed}", typed)
    # The number the check compares with the task's value: the field's text after the check, and
    # none where the conversion fails.
    judged = None if row["verdict"] == "conversion error" else int(field_after)
    return Answer(row["name"], typed, field_after, row["error"].replace("{typed}", typed), judged)


_ROWS = [dict(_TABLE["defaults"], **row) for row in _TABLE["answers"]]
# The rows typed into a task of the real program.
END_TO_END = [_answer(row) for row in _ROWS if row["endToEnd"]]
