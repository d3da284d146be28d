# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Windows program tells the system for assistive technology, under Wine, checked against
the tasks as the tests know them (tests/common).

Wine's annotation service stores nothing, but logs each call with its window, property and value
under WINEDEBUG=fixme+oleacc: from that log come the names, descriptions and roles the program
gives its controls, once a screen reader's first request has made it publish them. Wine's UI
Automation core raises no notifications; a recording stand-in built with the program
(RecordingAutomation.cpp), put in the prefix's system folder and loaded instead of Wine's own,
writes down each one the program raises: every task as it is drawn, every wrong check, every
right answer.

Usage: tst_windows_accessibility.py PROGRAM PROBE RECORDER PREFIX ARTIFACTS"""

import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
sys.path.insert(0, HERE)
from reference_tasks import TASKS  # noqa: E402
from tst_windows_e2e import PICTURES, Drill, the_box, the_window  # noqa: E402
from wine_session import WineSession, make_prefix, prefix_of_this_user, windows_path  # noqa: E402

NAME = "608d3df8-8128-4aa7-a428-f55e49267291"
DESCRIPTION = "4d48dfe4-bd3f-491f-a648-492d6f20c588"
ROLE = "cb905ff2-7bd1-4c05-b3c8-e6c241364d70"
ROLE_SYSTEM_GRAPHIC = 40
# One call as the service logs it: the window, the object and child, the property, the value.
# A number's value comes after the address of its VARIANT.
CALL = re.compile(r"fixme:oleacc:AccPropServices_(?P<method>SetHwndPropStr|SetHwndProp) "
                  r"\((?P<window>[0-9A-Fa-f]+) (?P<object>\d+) (?P<child>\d+) "
                  r"\{(?P<property>[0-9A-Fa-f-]+)\} (?:[0-9A-Fa-f]+ )?(?P<value>.*)\)\s*$")
OBJID_CLIENT = 0xFFFFFFFC
CHILDID_SELF = 0

# The fields and signs as they are spoken; each picture is spoken with its task's formula in
# words, and described with it as written.
FIELD_NAMES = {"Edit1": "Operand a", "Edit2": "Operand b", "Edit3": "Výsledok a krúžok b",
               "Label1": "krúžok", "Label2": "rovná sa"}
NOTIFICATION_KIND_ACTION_COMPLETED = 2
NOTIFICATION_PROCESSING_IMPORTANT_ALL = 0
ACTIVITY = "Kolmira"
RETRY = "Nesprávne, skúste znovu."
RIGHT = "Správne. Pokračujte tlačidlom Ďalšiu úlohu."


def spoken_number(value):
    return f"mínus {-value}" if value < 0 else str(value)


def task_sentence(task, a, b):
    return (f"Vypočítajte a krúžok b podľa výrazu {task.spoken_formula}, a je {spoken_number(a)}, "
            f"b je {spoken_number(b)}.")


def logged_text(value):
    """A text as Wine's debug output writes it: L"…", a character that is not plain ASCII as a
    backslash and four hexadecimal digits, a line break as \\n."""
    match = re.fullmatch(r'L"(.*)"', value)
    assert match, f"not a logged text: {value}"
    return re.sub(r"\\([0-9a-fA-F]{4}|.)",
                  lambda m: chr(int(m[1], 16)) if len(m[1]) == 4 else
                  {"n": "\n", "r": "\r", "t": "\t"}.get(m[1], m[1]), match[1])


def annotations(log_path):
    """Every annotation the program set, as {(window, property): value}, in the order set."""
    found = {}
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            call = CALL.search(line)
            if not call:
                continue
            assert (int(call["object"]), int(call["child"])) == (OBJID_CLIENT, CHILDID_SELF), line
            if call["method"] == "SetHwndPropStr":
                value = logged_text(call["value"])
            else:
                role = re.fullmatch(r"\{VT_I4: (\d+)\}", call["value"])
                assert role, f"a property value that is no number: {line}"
                value = int(role[1])
            key = (int(call["window"], 16), call["property"].lower())
            assert key not in found, f"set twice: {line}"
            found[key] = value
    return found


def notifications(path):
    """Every notification raised, as (window, kind, processing, activity, text)."""
    if not os.path.exists(path):
        return []
    unescape = lambda text: re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n"}.get(m[1], m[1]), text)  # noqa: E731
    with open(path, encoding="utf-8") as file:
        rows = [line.rstrip("\n").split("\t") for line in file if line.strip()]
    return [(int(window), int(kind), int(processing), unescape(activity), unescape(text))
            for window, kind, processing, activity, text in rows]


class RecordedSession(WineSession):
    """A session whose program runs with the annotation service's log on and the recording
    stand-in for UI Automation's core, its log and notifications kept in the artifacts."""

    def __init__(self, prefix, probe, artifacts):
        super().__init__(prefix, probe, artifacts)
        self.program_log = os.path.join(artifacts, "program-stderr.txt")
        self.notification_file = os.path.join(artifacts, "notifications.txt")
        if os.path.exists(self.notification_file):
            os.remove(self.notification_file)
        self.env = dict(self.env, WINEDEBUG="-all,fixme+oleacc", KOLMIRA_NOTIFICATIONS=windows_path(self.notification_file),
                        WINEDLLOVERRIDES=self.env["WINEDLLOVERRIDES"] + ";uiautomationcore=n")

    def start(self, program, minimised=False, folder=None, environment=None, log=None):
        assert not minimised
        return super().start(program, folder=folder, environment=environment, log=log or self.program_log)


def install_recorder(prefix, recorder):
    """The stand-in in place of Wine's own copy in the system folder, where the program loads
    UI Automation's core from."""
    system = os.path.join(prefix_of_this_user(prefix), "drive_c", "windows", "system32")
    assert os.path.isdir(system), f"no system folder in {prefix}"
    shutil.copyfile(recorder, os.path.join(system, "uiautomationcore.dll"))


class Expectation:
    """The notifications the drill must have raised so far, and the check of them."""

    def __init__(self, session, window):
        self.session = session
        self.window = window
        self.expected = []

    def add(self, text):
        self.expected.append(text)
        self.check()

    def check(self):
        def recorded(_):
            raised = notifications(self.session.notification_file)
            return raised if len(raised) >= len(self.expected) else None
        raised = self.session.wait_for(f"the notification {self.expected[-1]!r}", recorded)
        wanted = [(self.window, NOTIFICATION_KIND_ACTION_COMPLETED, NOTIFICATION_PROCESSING_IMPORTANT_ALL, ACTIVITY, text)
                  for text in self.expected]
        assert raised == wanted, f"notifications raised: {raised}\nwanted: {wanted}"


def reference_task(window):
    """The reference task whose picture shows, by its picture: Image1 is the first task."""
    shown = [name for name in PICTURES if window.visible(name)]
    assert len(shown) == 1, f"pictures shown: {shown}"
    return TASKS[PICTURES.index(shown[0])]


def check_annotations(session, state):
    window = the_window(state)
    handles = {name: control["handle"] for name, control in window.controls.items()}
    found = annotations(session.program_log)
    wanted = {}
    for name, text in FIELD_NAMES.items():
        wanted[(handles[name], NAME)] = text
    for picture, task in zip(PICTURES, TASKS):
        wanted[(handles[picture], ROLE)] = ROLE_SYSTEM_GRAPHIC
        spoken = found.get((handles[picture], NAME), "")
        written = found.get((handles[picture], DESCRIPTION), "")
        assert f"hodnotu výrazu {task.spoken_formula}. Vypočítajte a krúžok b" in spoken, f"{picture} spoken: {spoken!r}"
        assert f"hodnotu výrazu {task.formula} ." in written and "∘" in written, f"{picture} written: {written!r}"
        wanted[(handles[picture], NAME)] = spoken
        wanted[(handles[picture], DESCRIPTION)] = written
    by_name = {handle: name for name, handle in handles.items()}
    readable = lambda table: {(by_name.get(w, w), p): v for (w, p), v in table.items()}  # noqa: E731
    assert found == wanted, f"annotations set: {readable(found)}\nwanted: {readable(wanted)}"


def do_the_drill(session, program):
    drill = Drill(session, program)
    state = session.state()
    form = the_window(state).form["handle"]
    # Nothing is published before a screen reader's first request, which comes here.
    assert not annotations(session.program_log), "annotations before any request"
    assert session.ask(f"getobject {form}")["answered"]
    session.wait_for("the annotations", lambda _: len(annotations(session.program_log)) >= len(FIELD_NAMES) + 15)
    check_annotations(session, session.state())

    expectation = Expectation(session, form)
    for task_number in range(1, 11):
        if task_number > 1:
            drill.tab_to("Button1")
        value = drill.new_task()
        window = drill.window
        task = reference_task(window)
        a, b = int(window.text("Edit1")), int(window.text("Edit2"))
        assert value == task.value(a, b)
        expectation.add(task_sentence(task, a, b))
        if task_number == 3:
            for wrong in (value + 1, value + 2):
                drill.answer(str(wrong))
                drill.wait("the retry message", lambda w: w.visible("Label3"))
                expectation.add(RETRY)
        if task_number == 5:
            # The system's own box speaks for itself: the program raises nothing for it.
            drill.answer("-")
            session.wait_for("the error box", lambda s: the_box(s))
            session.keys("Return")
            drill.wait("the box closed", lambda w: w.focused() == "Button2")
            expectation.check()
        drill.solve(value)
        expectation.add(RIGHT)
    assert drill.close() == 0


def main():
    program, probe, recorder, prefix, artifacts = sys.argv[1:6]
    make_prefix(prefix)
    install_recorder(prefix, recorder)
    session = RecordedSession(prefix, probe, artifacts)
    try:
        do_the_drill(session, program)
    finally:
        session.close()
    print("accessibility record: passed")


if __name__ == "__main__":
    main()
