# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end tests of the real Kolmira.exe under Wine, driven with keys and the mouse as a pupil
drives it and read through the Windows API by a probe of our own.

Usage: tst_windows_e2e.py PROGRAM PROBE PREFIX ARTIFACTS CASE, where CASE is one of prefix, drill,
title, task-bar, density, scrolling, accessibility, dll-search,
startup-failure, small-screens or setup-failure."""

import ntpath
import os
import re
import shutil
import signal
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from bad_answers import END_TO_END  # noqa: E402
from program_facts import CONTROLS, PICTURES  # noqa: E402
from reference_tasks import BY_SPOKEN_FORMULA  # noqa: E402
from wine_session import WineSession, make_prefix, prefix_of_this_user, windows_path  # noqa: E402

# The controls by the number the window gives each of them, their place in the layout's order.
IDS = {name: number for number, name in enumerate(CONTROLS, start=1)}
NAMES = {number: name for name, number in IDS.items()}

BS_TYPEMASK = 0x0F
BS_PUSHBUTTON = 0x00

# What a message box's text is, among its controls.
BOX_TEXT_ID = 0xFFFF


class Window:
    """The exercise window as one state of the probe shows it."""

    def __init__(self, form):
        self.form = form
        self.controls = {NAMES[c["id"]]: c for c in form["controls"] if c["id"] in NAMES}

    def visible(self, name):
        return self.controls[name]["visible"]

    def text(self, name):
        return self.controls[name]["text"]

    def focused(self):
        """The name of the focused control; None when the window itself has the focus."""
        for name, control in self.controls.items():
            if control["focused"]:
                return name
        return None if self.form["formFocused"] else "elsewhere"

    def task(self):
        """The task whose picture shows, and its operands: the value the task asks for."""
        shown = [name for name in PICTURES if self.visible(name)]
        assert len(shown) == 1, f"pictures shown: {shown}"
        spoken = re.search(r"hodnotu výrazu (.*)\. Vypočítajte", self.text(shown[0])).group(1)
        a, b = int(self.text("Edit1")), int(self.text("Edit2"))
        return BY_SPOKEN_FORMULA[spoken](a, b)


def the_window(state):
    forms = [form for form in state["forms"] if form["visible"]]
    return Window(forms[0]) if len(forms) == 1 else None


def the_box(state):
    boxes = state["boxes"]
    return boxes[0] if len(boxes) == 1 else None


def box_text(box):
    return next(c["text"] for c in box["controls"] if c["id"] == BOX_TEXT_ID)


class Drill:
    """The program running in a session, with the steps a pupil takes."""

    def __init__(self, session, program, **start):
        self.session = session
        self.process = session.start(program, **start)
        # On a loaded machine Wine has taken over 20 s to show the window: the wait is for the
        # window, not a measure of its start (the bench measures that).
        self.window = session.wait_for("the window with Ďalšiu úlohu focused", self.when(
            lambda w: w.focused() == "Button1" and w.form["active"]), timeout=90)

    def when(self, condition):
        def check(state):
            window = the_window(state)
            return window if window and not state["boxes"] and condition(window) else None
        return check

    def wait(self, what, condition):
        self.window = self.session.wait_for(what, self.when(condition))
        return self.window

    def new_task(self, key="Return"):
        self.session.keys(key)
        window = self.wait("a new task", lambda w: w.visible("Button2") and not w.visible("Button1"))
        assert window.focused() is None, f"focus after the new task: {window.focused()}"
        assert window.text("Edit3") == "" and not window.visible("Label3")
        assert window.text("Edit1") != "" and window.text("Edit2") != "", [(n, c["text"][:10], c["visible"]) for n, c in window.controls.items()]
        return window.task()

    def answer(self, text, key="Return"):
        """Types `text` into the answer field, entered from the check button with Shift+Tab, and
        checks it with `key` on the button."""
        if self.window.focused() != "Button2":
            self.tab_to("Button2")
        self.session.keys("shift+Tab")
        self.wait("the answer field focused", lambda w: w.focused() == "Edit3")
        # Entered with the keyboard, the field has its whole text selected: typing replaces it.
        self.session.type(text)
        self.wait(f"the answer {text[:20]!r} typed", lambda w: w.text("Edit3") == text)
        self.session.keys("Tab")
        window = self.wait("the check button focused", lambda w: w.focused() == "Button2")
        # No default button, not even the focused one: Enter in the answer field must not check.
        assert window.controls["Button2"]["style"] & BS_TYPEMASK == BS_PUSHBUTTON
        assert window.form["focusCuesShown"], "the focus cue is hidden"
        self.session.keys(key)

    def tab_to(self, name):
        for _ in range(6):
            self.session.keys("Tab")
            state = self.session.state()
            window = the_window(state)
            if window and window.focused() == name:
                self.window = window
                return
        raise AssertionError(f"Tab never reached {name}")

    def solve(self, value, key="Return"):
        self.answer(str(value), key)
        window = self.wait("the task solved", lambda w: w.visible("Button1") and not w.visible("Button2"))
        assert not window.visible("Label3")
        assert window.focused() is None, "the hidden check button leaves no control focused"

    def close(self):
        self.session.keys("alt+F4")
        return self.process.wait(20)


def wrong_once_and_twice(drill, value):
    # Enter in the answer field checks nothing.
    drill.tab_to("Edit3")
    drill.session.type(str(value + 1))
    drill.session.keys("Return", "KP_Enter")
    window = drill.wait("the wrong answer typed", lambda w: w.text("Edit3") == str(value + 1))
    assert window.visible("Button2") and not window.visible("Label3"), "Enter in the answer field checked it"
    drill.session.keys("Tab", "space")
    drill.wait("the retry message", lambda w: w.visible("Label3"))
    assert drill.window.text("Label3") == "Nesprávne, skúste znovu."
    drill.answer(str(value + 2), "KP_Enter")
    window = drill.wait("the second wrong check", lambda w: w.text("Edit3") == str(value + 2))
    assert window.visible("Label3") and window.visible("Button2") and window.focused() == "Button2"


# The shared table's rows for the real program, typed into a task whose value none of them is read as.
JUDGED = {row.judged for row in END_TO_END}


def hostile_answers(drill, session):
    for row in END_TO_END:
        typed, kept = row.typed, row.field_after
        drill.answer(typed)
        if row.judged is not None:
            window = drill.wait(f"the verdict on {typed[:20]!r}", lambda w: w.text("Edit3") == kept)
            assert window.visible("Label3"), f"{typed!r} was not judged wrong"
            assert window.focused() == "Button2"
            continue
        state = session.wait_for(f"the box for {typed[:20]!r}", lambda s: the_box(s) and s)
        box = the_box(state)
        assert box["title"] == "Kolmira" and box["owned"] and box["active"], box
        assert box_text(box) == row.error + ".", f"box text {box_text(box)[:80]!r}"
        left, top, right, bottom = box["rect"]
        assert left >= 0 and top >= 0 and right <= 1280 and bottom <= 1024, f"the box runs off the screen: {box['rect']}"
        assert not state["forms"][0]["enabled"], "the window is not disabled under the box"
        if typed == "-" or len(typed) > 100:
            session.screenshot("error-box-96dpi.png" if typed == "-" else "error-box-long-96dpi.png")
        session.keys("Return")
        window = drill.wait("the box dismissed", lambda w: w.form["enabled"] and w.form["active"])
        assert window.focused() == "Button2", f"focus after the box: {window.focused()}"
        assert window.text("Edit3") == kept and window.visible("Button2")


# A whole page of digits pasted: the box's message is far taller than the screen.
PASTED = "9" * 100_000
MESSAGE_END = "' is not a valid integer value."


def long_paste(drill, session):
    """The box for a pasted answer too long to show whole shows its beginning and its end, and
    its OK button, on the screen."""
    if drill.window.focused() != "Button2":
        drill.tab_to("Button2")
    session.keys("shift+Tab")
    drill.wait("the answer field focused", lambda w: w.focused() == "Edit3")
    assert session.ask(f"clipboard {PASTED}")["copied"]
    session.keys("ctrl+v")
    drill.wait("the answer pasted", lambda w: w.text("Edit3") == PASTED)
    session.keys("Tab")
    drill.wait("the check button focused", lambda w: w.focused() == "Button2")
    session.keys("Return")
    state = session.wait_for("the box for the pasted answer", lambda s: the_box(s) and s)
    box = the_box(state)
    text = box_text(box)
    assert text.startswith("'999") and text.endswith("9" + MESSAGE_END) and " … " in text, text[:80] + text[-80:]
    screen = (0, 0, 1280, 1024)
    ok = next(c for c in box["controls"] if c["id"] == IDOK)
    shown = next(c for c in box["controls"] if c["id"] == BOX_TEXT_ID)
    assert inside(box["rect"], screen) and inside(ok["rect"], box["rect"]), (box["rect"], ok["rect"])
    assert inside(shown["rect"], box["rect"]) and shown["rect"][3] <= ok["rect"][1], (shown["rect"], ok["rect"])
    session.screenshot("error-box-pasted-96dpi.png")
    session.keys("Return")
    window = drill.wait("the box dismissed", lambda w: w.form["enabled"] and w.form["active"])
    assert window.focused() == "Button2" and window.text("Edit3") == PASTED


IDOK = 1


def case_drill(session, program):
    drill = Drill(session, program)
    form = drill.window.form
    assert form["dpi"] == 96 and form["text"] == "Kolmira"
    left, top, right, bottom = form["rect"]
    assert (left, top, right - left, bottom - top) == (192, 114, 696, 415), form["rect"]
    start = drill.window
    assert [n for n in IDS if start.visible(n)] == ["Label1", "Label2", "Label4", "Button1", "Edit1", "Edit2",
                                                    "Edit3"]
    session.screenshot("start-96dpi.png")
    # Escape does nothing anywhere.
    session.keys("Escape")

    keys = ["Return", "space", "KP_Enter"]
    hostile_done = False
    for number in range(10):
        if number == 3:
            # A click on the button with the mouse.
            l, t, r, b = drill.window.controls["Button1"]["rect"]
            session.click((l + r) // 2, (t + b) // 2)
            drill.wait("a new task by a click", lambda w: w.visible("Button2"))
            value = drill.window.task()
            session.keys("Tab")
        else:
            value = drill.new_task(keys[number % 3])
            # With no control focused, Tab goes to the first visible one; it then walks the order.
            session.keys("Tab")
        drill.wait("the first operand focused", lambda w: w.focused() == "Edit1")
        if number == 0:
            # The operands take the focus, but no typing.
            operand = drill.window.text("Edit1")
            session.type("5")
            session.keys("BackSpace")
            drill.wait("the operand kept", lambda w: w.text("Edit1") == operand and w.focused() == "Edit1")
            wrong_once_and_twice(drill, value)
            session.screenshot("retry-96dpi.png")
        elif not hostile_done and value not in JUDGED:
            hostile_answers(drill, session)
            long_paste(drill, session)
            hostile_done = True
        drill.solve(value, keys[(number + 1) % 3])
        session.keys("Tab")
        drill.wait("Ďalšiu úlohu focused", lambda w: w.focused() == "Button1")
    assert hostile_done
    assert drill.close() == 0


TITLES = [("DRILL.EXE", "Drill"), ("my.drill.exe", "my")]


def case_title(session, program):
    # The file carries the version of the build, in its numbers and as text.
    expected = os.environ["KOLMIRA_PACKAGE_VERSION"]
    version = session.ask(f"version {windows_path(program)}")
    assert version["text"] == expected, version
    count = re.search(r"\+git\d+\.(\d+)\.", expected)
    assert version["numbers"] == [*map(int, expected.split("+")[0].split(".")), int(count.group(1)) if count else 0]
    for name, title in TITLES:
        copy = os.path.join(session.artifacts, name)
        shutil.copyfile(program, copy)
        drill = Drill(session, copy)
        # The task bar's one entry of the program carries the title, and owns the window.
        state = session.state()
        assert [entry["text"] for entry in state["entries"]] == [title], state["entries"]
        assert the_window(state).form["owner"] == state["entries"][0]["handle"]
        drill.new_task()
        drill.answer("-")
        state = session.wait_for("the box", lambda s: the_box(s) and s)
        assert the_box(state)["title"] == title, the_box(state)["title"]
        assert the_window(state).form["text"] == "Kolmira"
        session.keys("Return")
        drill.wait("the box dismissed", lambda w: w.form["enabled"] and w.focused() == "Button2")
        assert drill.close() == 0


SC_MINIMIZE = 0xF020
SC_CLOSE = 0xF060


def x_window(session, window):
    """What the window manager knows of an X window: its name, its states, whose transient it is
    and whether it has an icon."""
    found = {"id": window, "name": None, "states": [], "transient_for": None, "icon": False}
    for line in session.xprop("-id", window, "_NET_WM_NAME", "_NET_WM_STATE", "WM_TRANSIENT_FOR",
                              "_NET_WM_ICON").splitlines():
        if line.startswith("_NET_WM_NAME") and " = " in line:
            found["name"] = line.split(" = ", 1)[1].strip().strip('"')
        elif line.startswith("_NET_WM_STATE") and " = " in line:
            found["states"] = [state.strip() for state in line.split(" = ", 1)[1].split(",")]
        elif line.startswith("WM_TRANSIENT_FOR") and "window id #" in line:
            found["transient_for"] = int(line.split("#")[1].strip(), 16)
        elif line.startswith("_NET_WM_ICON") and "Icon (32 x 32)" in line:
            found["icon"] = True
    return found


def x_listed(session):
    """The windows the window manager lists: a task bar's and a switcher's source."""
    listed = session.xprop("-root", "_NET_CLIENT_LIST")
    ids = re.findall(r"0x[0-9a-f]+", listed.split("#", 1)[1]) if "#" in listed else []
    return [x_window(session, i) for i in ids]


def x_clients(session):
    """The listed windows by their name."""
    return {window["name"]: window for window in x_listed(session) if window["name"]}


def x_task_bar(session):
    """The names of the listed windows that a task bar shows."""
    return [w["name"] for w in x_listed(session) if "_NET_WM_STATE_SKIP_TASKBAR" not in w["states"]]


def case_task_bar(session, program):
    # The entry carries the application title and the icon; the window, owned by it, keeps its
    # caption and has no entry of its own.
    copy = os.path.join(session.artifacts, "DRILL.EXE")
    shutil.copyfile(program, copy)
    drill = Drill(session, copy)
    state = session.state()
    entries = state["entries"]
    assert [e["text"] for e in entries] == ["Drill"], entries
    assert the_window(state).form["owner"] == entries[0]["handle"]
    assert the_window(state).form["text"] == "Kolmira"
    def both_listed(_):
        clients = x_clients(session)
        return clients if {"Drill", "Kolmira"} <= clients.keys() else None
    clients = session.wait_for("the windows listed by the window manager", both_listed)
    assert x_task_bar(session) == ["Drill"], clients
    assert clients["Drill"]["icon"], clients["Drill"]
    assert clients["Kolmira"]["transient_for"] == int(clients["Drill"]["id"], 16), clients
    session.screenshot("task-bar-96dpi.png")

    # Minimised with the window manager's button, the window goes with its entry; a click on the
    # entry brings it back, active, the focus where it was.
    session.xdotool("windowminimize", clients["Kolmira"]["id"])
    session.wait_for("the entry minimised, the window hidden",
                     lambda s: s["entries"] and s["entries"][0]["iconic"] and not s["forms"][0]["visible"])
    # The window manager shows the entry minimised and no longer lists the window.
    def only_the_entry_hidden(_):
        clients = x_clients(session)
        return list(clients) == ["Drill"] and "_NET_WM_STATE_HIDDEN" in clients["Drill"]["states"]
    session.wait_for("the entry hidden by the window manager", only_the_entry_hidden)
    session.screenshot("task-bar-minimised.png")
    session.xdotool("windowactivate", x_clients(session)["Drill"]["id"])
    drill.wait("the window back and active", lambda w: w.form["active"] and w.focused() == "Button1")
    assert not session.state()["entries"][0]["iconic"]
    # So does a minimise from the window's system menu.
    assert session.ask(f"syscommand form {SC_MINIMIZE:x}")["posted"]
    session.wait_for("the entry minimised again", lambda s: s["entries"] and s["entries"][0]["iconic"])
    session.xdotool("windowactivate", x_clients(session)["Drill"]["id"])
    drill.wait("the window back again", lambda w: w.form["active"] and w.focused() == "Button1")
    # Wine leaves the X server's keyboard focus to the window manager, which does not always give
    # it to a window shown again: the pupil's click on the window does.
    session.xdotool("windowactivate", x_clients(session)["Kolmira"]["id"])

    # Closing the entry while a box is open closes nothing; the box stays over the window.
    drill.new_task()
    drill.answer("-")
    session.wait_for("the box", lambda s: the_box(s) and s)
    # The box, owned by the window, has no entry either.
    session.wait_for("the box listed", lambda _: len(x_listed(session)) == 3)
    assert x_task_bar(session) == ["Drill"], x_listed(session)
    session.screenshot("task-bar-box.png")
    assert session.ask(f"syscommand entry {SC_CLOSE:x}")["posted"]
    state = session.wait_for("the box still open", lambda s: the_box(s) and the_box(s)["active"] and s)
    assert drill.process.poll() is None and the_box(state)["title"] == "Drill"
    session.keys("Return")
    drill.wait("the box dismissed", lambda w: w.form["enabled"] and w.focused() == "Button2")
    # Closed on the task bar, the program ends as when its window is closed.
    assert session.ask(f"syscommand entry {SC_CLOSE:x}")["posted"]
    assert drill.process.wait(20) == 0

    # Started minimised, only the entry shows, minimised; restored, the window has the focus on
    # its first control.
    process = session.start(copy, minimised=True)
    session.wait_for("the minimised entry", lambda s: s["entries"] and s["entries"][0]["iconic"] and s)
    state = session.wait_for("the window hidden", lambda s: s["forms"] and not s["forms"][0]["visible"] and s)
    assert [e["text"] for e in state["entries"]] == ["Drill"]
    session.xdotool("windowactivate", x_clients(session)["Drill"]["id"])
    drill.wait("the window shown and active", lambda w: w.form["active"] and w.focused() == "Button1")
    assert session.ask(f"syscommand entry {SC_CLOSE:x}")["posted"]
    assert process.wait(20) == 0


WS_HSCROLL = 0x00100000
WS_VSCROLL = 0x00200000


def case_scrolling(session, program):
    drill = Drill(session, program)
    assert drill.window.form["style"] & (WS_HSCROLL | WS_VSCROLL) == 0, "scroll bars at the stored size"
    stored = {name: control["rect"] for name, control in drill.window.controls.items()}
    assert session.ask("resize 400 300")["resized"]
    window = drill.wait("scroll bars", lambda w: w.form["style"] & WS_HSCROLL and w.form["style"] & WS_VSCROLL)
    session.screenshot("small-window.png")
    # The focused button, out of view, comes into view when Tab brings the focus back to it.
    session.keys("Tab", "shift+Tab")
    window = drill.wait("Ďalšiu úlohu focused again", lambda w: w.focused() == "Button1")
    l, t, r, b = window.controls["Button1"]["rect"]
    fl, ft, fr, fb = window.form["rect"]
    assert fl <= l and r <= fr and ft <= t and b <= fb, f"Button1 {window.controls['Button1']['rect']} outside"
    for name, rect in stored.items():
        now = window.controls[name]["rect"]
        assert (now[2] - now[0], now[3] - now[1]) == (rect[2] - rect[0], rect[3] - rect[1]), f"{name} resized"
    assert session.ask("resize 696 415")["resized"]
    window = drill.wait("no scroll bars", lambda w: not w.form["style"] & (WS_HSCROLL | WS_VSCROLL))
    assert {name: control["rect"] for name, control in window.controls.items()} == stored
    assert drill.close() == 0


# Small and dense screens: (width, height, dpi). The first is larger than the window at its
# density, which is only moved onto the screen; on the others the window is larger than the work
# area and takes its size.
SMALL_SCREENS = [(1024, 600, 120), (800, 600, 120), (800, 600, 144), (800, 600, 192), (1024, 600, 144),
                 (1024, 600, 192), (1280, 1024, 192)]
STORED_SIZE = (696, 415)


def inside(inner, outer):
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def case_small_screens(prefix, probe, artifacts, program):
    for width, height, dpi in SMALL_SCREENS:
        session = WineSession(prefix, probe, os.path.join(artifacts, f"{width}x{height}-{dpi}dpi"), dpi=dpi,
                              screen=(width, height))
        try:
            drill = Drill(session, program)
            form = drill.window.form
            assert form["dpi"] == dpi, form["dpi"]
            area = form["workArea"]
            rect = form["rect"]
            assert inside(rect, area), f"{width}x{height} at {dpi} dpi: the window {rect} is off the work area {area}"
            scaled = [(size * dpi + 48) // 96 for size in STORED_SIZE]
            available = (area[2] - area[0], area[3] - area[1])
            expected = [min(size, room) for size, room in zip(scaled, available)]
            assert [rect[2] - rect[0], rect[3] - rect[1]] == expected, (width, height, dpi, rect, expected, area)
            # What runs past the client area has a scroll bar to reach it by.
            style = form["style"]
            client = form["clientOnScreen"]
            for name, control in drill.window.controls.items():
                left, top, right, bottom = control["rect"]
                if right > client[2]:
                    assert style & WS_HSCROLL, f"{width}x{height} at {dpi} dpi: {name} cut off, no scroll bar"
                if bottom > client[3]:
                    assert style & WS_VSCROLL, f"{width}x{height} at {dpi} dpi: {name} cut off, no scroll bar"
            if expected == scaled:
                assert not style & (WS_HSCROLL | WS_VSCROLL), "scroll bars on a window that fits"
            session.screenshot("start.png")
            # Every control the pupil reaches with Tab comes into view in the window.
            for name in ("Edit1", "Edit2", "Edit3", "Button1"):
                drill.tab_to(name)
                window = drill.wait(f"{name} in view", lambda w, n=name: w.focused() == n and inside(
                    w.controls[n]["rect"], w.form["clientOnScreen"]))
            session.screenshot("last-control.png")
            assert drill.close() == 0
        finally:
            session.close()


def read_bmp(path):
    """Pixels of a BMP of 1 or 24 bits a pixel, as rows of (red, green, blue), the top row first."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
    palette = [tuple(reversed(data[54 + 4 * i:54 + 4 * i + 3])) for i in range(2)] if bits == 1 else None
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        if bits == 24:
            row = [tuple(reversed(data[start + 3 * x:start + 3 * x + 3])) for x in range(width)]
        else:
            row = [palette[(data[start + x // 8] >> (7 - x % 8)) & 1] for x in range(width)]
        rows.append(row)
    return rows[::-1] if height > 0 else rows


def case_density(session, program, pictures):
    drill = Drill(session, program)
    form = drill.window.form
    assert form["dpi"] == 144, form["dpi"]
    left, top, right, bottom = form["rect"]
    assert (left, top, right - left, bottom - top) == (288, 171, 1044, 623), form["rect"]
    value = drill.new_task()
    shown = next(name for name in PICTURES if drill.window.visible(name))
    l, t, r, b = drill.window.controls[shown]["rect"]
    assert (r - l, b - t) == (926, 158), (r - l, b - t)
    grabbed = read_bmp(session.grab(l, t, r - l, b - t, os.path.join(session.artifacts, "slot-144dpi.bmp")))
    drawn = read_bmp(os.path.join(pictures, f"task{shown[-1]}@1.5x.bmp"))
    height = len(drawn)
    for y in range(b - t):
        for x in range(r - l):
            if y < height:
                assert grabbed[y][x] == drawn[y][x], f"slot pixel {x},{y}: {grabbed[y][x]} drawn {drawn[y][x]}"
            else:
                assert grabbed[y][x] not in ((0, 0, 0), (255, 255, 255)), f"slot row {y} is not the background"
    session.keys("Tab")
    drill.wait("the first operand focused", lambda w: w.focused() == "Edit1")
    drill.answer(str(value + 1))
    drill.wait("the retry message", lambda w: w.visible("Label3"))
    session.screenshot("retry-144dpi.png")
    assert drill.close() == 0


# Libraries that the first frame does not need: the accessibility annotation service and the
# strings of COM, which wait for the first screen reader; the cryptographic provider, which the
# stack guard does not need; shcore, where the process is aware of each monitor's density already.
# (COM itself, ole32, the program loads on the first request too; Wine's input method loads it on
# its own once the window is active.)
NOT_AT_START = ["oleacc.dll", "oleaut32.dll", "bcrypt.dll", "crypt32.dll", "rsaenh.dll", "shcore.dll"]

# Where a screen reader's first request may arrive: a control (a picture), the window, the entry.
FIRST_REQUESTS = [
    ("a picture", lambda state: the_window(state).controls["Image1"]["handle"]),
    ("the window", lambda state: the_window(state).form["handle"]),
    ("the task-bar entry", lambda state: state["entries"][0]["handle"]),
]


def loaded(session):
    answer = session.ask("modules")
    assert "modules" in answer, answer
    assert "kolmira.exe" in answer["modules"], answer
    return answer["modules"]


def case_accessibility(session, program):
    # The annotations under Wine cannot be read back from another process (its proxies answer
    # E_NOINTERFACE): what shows is that their service is made on the first request, before the
    # answer, and not before.
    for where, target in FIRST_REQUESTS:
        drill = Drill(session, program)
        at_start = loaded(session)
        assert not [name for name in NOT_AT_START if name in at_start], at_start
        assert session.ask(f"getobject {target(session.state())}")["answered"], where
        assert "oleacc.dll" in loaded(session), f"no annotation service after a request to {where}"
        drill.new_task()
        assert drill.close() == 0


# Wine's relay trace of the calls that set and use the search for DLLs, from every module.
RELAY = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Debug]
"RelayInclude"={include}
"RelayFromExclude"={exclude}
"""
TRACED = "kernel32.SetDefaultDllDirectories;ntdll.LdrSetDefaultDllDirectories;ntdll.LdrLoadDll"
LOADED = re.compile(r'Loaded L"([^"]*)" at ([0-9A-Fa-f]+): (\w+)')


# Loaded by the delay loading of Wine's own libraries (msimg32 for comctl32, ole32 with what it
# imports for the input method's window), which under Wine 8 searches the program's folder whatever the
# process's default folders; Windows' delay loading keeps to them. Planted there too, with Wine's
# own taken first.
WINE_DELAY_LOADS = {"msimg32.dll", "ole32.dll", "combase.dll", "rpcrt4.dll"}


def every_library_of_a_run(session, program, folder, environment, log):
    """Runs `program` from `folder` through what loads libraries: the window, a task, the error
    box, a screen reader's first request; returns Wine's trace of it."""
    drill = Drill(session, program, folder=folder, environment=environment, log=log)
    drill.new_task()
    drill.answer("-")
    session.wait_for("the box", lambda s: the_box(s) and s)
    session.keys("Return")
    drill.wait("the box dismissed", lambda w: w.form["enabled"] and w.focused() == "Button2")
    assert session.ask(f"getobject {drill.window.form['handle']}")["answered"]
    assert drill.close() == 0
    with open(log, encoding="utf-8", errors="replace") as trace:
        return trace.read().splitlines()


def the_programs_own_part(trace, program_name):
    """The trace from the program's own first code on (its first TLS callback or initialiser):
    what comes before is the system loading the program's imports."""
    base = next(m.group(2) for line in trace if (m := LOADED.search(line)) and m.group(1).endswith(program_name))
    first = next(i for i, line in enumerate(trace)
                 if re.search(rf"Call (TLS callback|PE DLL) \(proc=[0-9A-F]+,module=0*{base.lstrip('0')}\b", line))
    return trace[first:]


def case_dll_search(session, program, planted):
    folder = os.path.join(session.artifacts, "Stiahnuté")
    working = os.path.join(session.artifacts, "working")
    for where in (folder, working):
        shutil.rmtree(where, ignore_errors=True)
        os.makedirs(where)
    copy = os.path.join(folder, "Kolmira.exe")
    shutil.copyfile(program, copy)
    relay = os.path.join(session.artifacts, "relay.reg")
    with open(relay, "w", encoding="ascii") as out:
        out.write(RELAY.format(include=f'"{TRACED}"', exclude='""'))
    subprocess.run(["wine", "regedit", "/S", relay], env=session.env, check=True)
    try:
        trace = every_library_of_a_run(session, copy, working, {"WINEDEBUG": "+loaddll,+relay"},
                                       os.path.join(session.artifacts, "trace.txt"))
    finally:
        with open(relay, "w", encoding="ascii") as out:
            out.write(RELAY.format(include="-", exclude="-"))
        subprocess.run(["wine", "regedit", "/S", relay], env=session.env, check=True)

    # The search is set to the system folder before the program's code loads anything.
    own = the_programs_own_part(trace, "Kolmira.exe")
    sets = [i for i, line in enumerate(own) if "Call KERNEL32.SetDefaultDllDirectories(" in line]
    assert sets, "the program does not set the search for DLLs to the system folder"
    assert "SetDefaultDllDirectories(00000800)" in own[sets[0]], own[sets[0]]
    assert "retval=00000001" in next(line for line in own[sets[0]:] if "Ret  KERNEL32.SetDefaultDllDirectories" in line)
    before = [line for line in own[:sets[0]] if "LdrLoadDll(" in line or LOADED.search(line)]
    assert not before, f"loads before the search is set: {before}"
    # Every load after it, the program's and the system DLLs', searches no folder but the system's.
    not_searched = {windows_path(folder).lower(), windows_path(working).lower(), "."}
    for line in own[sets[0]:]:
        if m := re.search(r'Call ntdll\.LdrLoadDll\([0-9a-f]+ L"([^"]*)"', line):
            searched = {part.rstrip("\\").lower() for part in m.group(1).replace("\\\\", "\\").split(";")}
            assert not searched & not_searched, f"a load searches {searched & not_searched}: {line}"

    # Planted under the name of every library the process has, none is loaded, not even where
    # Wine takes a native library before its own: the libraries loaded once the program runs.
    names = sorted({ntpath.basename(m.group(1)).lower() for line in trace if (m := LOADED.search(line))}
                   - {"kolmira.exe"})
    later = sorted({ntpath.basename(m.group(1)).lower() for line in own if (m := LOADED.search(line))})
    for where in (folder, working):
        for name in names:
            shutil.copyfile(planted, os.path.join(where, name))
    later = [name for name in later if name.endswith(".dll") and name not in WINE_DELAY_LOADS]
    native_first = ",".join(name.rsplit(".", 1)[0] for name in later)
    overrides = f"{session.env['WINEDLLOVERRIDES']};{native_first}=n,b"
    trace = every_library_of_a_run(session, copy, working, {"WINEDEBUG": "+loaddll", "WINEDLLOVERRIDES": overrides},
                                   os.path.join(session.artifacts, "planted.txt"))
    loaded = [line for line in trace if (m := LOADED.search(line)) and m.group(3) == "native"
              and not m.group(1).endswith("Kolmira.exe")]
    markers = [name for where in (folder, working) for name in os.listdir(where) if name.endswith(".loaded")]
    assert not loaded and not markers, f"planted libraries loaded: {loaded} {markers}"
    print(f"{len(names)} names planted beside the program and in its working folder; "
          f"native first for {len(later)}: {', '.join(later)}")


def case_startup_failure(session, program):
    # A copy whose first picture is missing: the window cannot be built.
    with open(program, "rb") as file:
        data = file.read()
    name = "PICTURES/TASK1.BMP".encode("utf-16-le")
    assert data.count(name) == 1
    broken = os.path.join(session.artifacts, "Broken.exe")
    with open(broken, "wb") as file:
        file.write(data.replace(name, "PICTURES/TASKX.BMP".encode("utf-16-le")))
    process = session.start(broken)
    state = session.wait_for("the start-up failure box", lambda s: the_box(s) and s)
    box = the_box(state)
    assert box["title"] == "Application Error", box
    assert box_text(box) == "Picture pictures/task1.bmp cannot be found", box_text(box)
    assert not [form for form in state["forms"] if form["visible"]]
    session.screenshot("startup-failure.png")
    session.keys("Return")
    assert process.wait(20) == 1


def started_by_us(prefix):
    """Processes this test started that are still there: its children, and the Wine processes of
    `prefix` (the wineserver leaves its parent)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/environ", "rb") as environ:
                ours = f"WINEPREFIX={prefix}".encode() in environ.read().split(b"\0")
        except (OSError, IndexError, ValueError):
            continue
        if parent == os.getpid() or ours:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                found.append((int(entry), cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()))
    return found


def case_setup_failure(probe, artifacts):
    # A prefix Wine cannot use: the session's set-up fails after its X server and window manager
    # have started, and ends both, and whatever Wine started, before the failure goes on.
    os.makedirs(artifacts, exist_ok=True)
    prefix = os.path.join(artifacts, "not-a-prefix")
    with open(prefix_of_this_user(prefix), "w", encoding="ascii") as file:
        file.write("a file where the prefix would be\n")
    try:
        WineSession(prefix, probe, artifacts, window_manager=True)
    except subprocess.CalledProcessError:
        pass
    else:
        raise AssertionError("a session set up on a file as its prefix")
    left = started_by_us(prefix_of_this_user(prefix))
    for pid, _ in left:
        os.kill(pid, signal.SIGKILL)
    assert not left, f"left running after the failed set-up: {[command for _, command in left]}"


def main():
    program, probe, prefix, artifacts, case = sys.argv[1:6]
    if case == "prefix":
        make_prefix(prefix)
        return
    if case == "small-screens":
        case_small_screens(prefix, probe, os.path.join(artifacts, case), program)
        print(f"{case}: passed")
        return
    if case == "setup-failure":
        case_setup_failure(probe, os.path.join(artifacts, case))
        print(f"{case}: passed")
        return
    # The dense screen is large enough for the window at its stored place.
    dense = case == "density"
    session = WineSession(prefix, probe, os.path.join(artifacts, case), dpi=144 if dense else 96,
                          screen=(1600, 1200) if dense else (1280, 1024), window_manager=case == "task-bar")
    try:
        if case == "drill":
            case_drill(session, program)
        elif case == "title":
            case_title(session, program)
        elif case == "task-bar":
            case_task_bar(session, program)
        elif case == "density":
            case_density(session, program, sys.argv[6])
        elif case == "scrolling":
            case_scrolling(session, program)
        elif case == "accessibility":
            case_accessibility(session, program)
        elif case == "dll-search":
            case_dll_search(session, program, sys.argv[6])
        elif case == "startup-failure":
            case_startup_failure(session, program)
        else:
            raise SystemExit(f"no case {case}")
    finally:
        session.close()
    print(f"{case}: passed")


if __name__ == "__main__":
    main()
