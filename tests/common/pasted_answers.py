# SPDX-License-Identifier: GPL-3.0-or-later
"""The table of pastes into the answer field that every build must treat alike, as the tests in
Python read it from pasted_answers.json beside this file; the tests in C++ read the same file."""

import json
import os
from collections import namedtuple

Paste = namedtuple("Paste", "name pasted held checked right")

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "pasted_answers.json"), encoding="utf-8") as table:
    PASTES = [Paste(**row) for row in json.load(table)["pastes"]]


def filled(text, answer):
    """A text of the table with the right answer in its place."""
    return text.replace("{answer}", str(answer))
