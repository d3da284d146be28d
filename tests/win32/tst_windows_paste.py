# SPDX-License-Identifier: GPL-3.0-or-later
"""The real Kolmira.exe under Wine with the shared table of pastes (tests/common/pasted_answers.json):
each text is put on the Windows clipboard as it is, pasted with Ctrl+V over the answer field's
selected text, and checked, as a pupil does.

Usage: tst_windows_paste.py PROGRAM PROBE CLIPBOARD_WRITER PREFIX ARTIFACTS"""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "common"))
from pasted_answers import PASTES, filled  # noqa: E402
from tst_windows_e2e import Drill  # noqa: E402
from wine_session import WineSession  # noqa: E402


def put_on_clipboard(session, writer, text):
    subprocess.run(["wine", writer], env=session.env, input=text.encode("utf-8"), check=True, timeout=60)


def paste_and_check(drill, writer, paste, answer):
    session = drill.session
    pasted, held, checked = (filled(text, answer) for text in (paste.pasted, paste.held, paste.checked))
    # A "5" first, so that the paste replaces a selected text, as Tab into the field selects it.
    drill.tab_to("Edit3")
    session.type("5")
    drill.wait("the 5 typed", lambda w: w.text("Edit3") == "5")
    session.keys("Tab", "shift+Tab")
    drill.wait("the answer field focused", lambda w: w.focused() == "Edit3")
    put_on_clipboard(session, writer, pasted)
    session.keys("ctrl+v")
    drill.wait(f"{paste.name}: the field holding {held!r}", lambda w: w.text("Edit3") == held)
    if paste.pasted == "{answer}\r":
        session.screenshot("pasted-with-a-lone-carriage-return.png")
    session.keys("Tab")
    drill.wait("the check button focused", lambda w: w.focused() == "Button2")
    session.keys("Return")
    window = drill.wait(f"{paste.name}: the verdict", lambda w: w.text("Edit3") == checked
                        and w.visible("Button1") == paste.right and w.visible("Label3") != paste.right)
    assert window.visible("Button2") != paste.right, paste.name


def main():
    program, probe, writer, prefix, artifacts = sys.argv[1:6]
    session = WineSession(prefix, probe, artifacts)
    try:
        drill = Drill(session, program)
        answer = 0
        for paste in PASTES:
            # A new task where the last one ended, and one whose answer is not the "0" that the
            # check puts in place of what is not a number.
            while answer == 0 or drill.window.visible("Button1"):
                if not drill.window.visible("Button1"):
                    drill.tab_to("Button2")
                    session.keys("shift+Tab")
                    drill.wait("the answer field focused", lambda w: w.focused() == "Edit3")
                    session.type(str(answer))
                    drill.wait("the answer typed", lambda w: w.text("Edit3") == str(answer))
                    session.keys("Tab", "Return")
                    drill.wait("the task solved", lambda w: w.visible("Button1"))
                drill.tab_to("Button1")
                answer = drill.new_task()
            paste_and_check(drill, writer, paste, answer)
            print(f"{paste.name}: {filled(paste.pasted, answer)!r} holds {filled(paste.held, answer)!r}")
        assert drill.close() == 0
    finally:
        session.close()


if __name__ == "__main__":
    main()
