# SPDX-License-Identifier: GPL-3.0-or-later
"""Kolmira as a screen reader meets it.

Brings up a private session bus and the accessibility bus with its registry, turns the screen
reader on as a screen reader does, starts the real program on the X server named by DISPLAY and
then works the drill only through what AT-SPI tells: reads the task and the operands from the
accessibility tree, types the answer with xdotool and clicks the buttons with the pointer at the
places AT-SPI gives for them.

Run it with Debian's /usr/bin/python3, which has the GObject bindings AT-SPI needs:
    xvfb-run -a /usr/bin/python3 tst_accessibility.py --program … --grab … --artifacts …
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from reference_tasks import BY_FORMULA  # noqa: E402
from session_processes import BUS_LAUNCHER, ProcessGroup, stop  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# pyatspi calls AT-SPI functions that AT-SPI itself has since renamed.
warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")

TITLE = "Kolmira"
RETRY_MESSAGE = "Nesprávne, skúste znovu."
CONVERSION_ERROR = "'-' is not a valid integer value."

# What each task asks for, by the formula its picture shows.
FORMULAS = BY_FORMULA
TASK_TEXT = re.compile(r"hodnotu výrazu (?P<formula>.+) \. Vypočítajte:$")

# Every control of the window: its role as AT-SPI names it, and its name.
CONTROLS = [
    ("label", "krúžok"),
    ("label", "rovná sa"),
    ("notification", RETRY_MESSAGE),
    ("label", RETRY_MESSAGE),  # the notification's text, which is what a screen reader speaks of it
    ("label", "Kolmira – precvičovanie operácií na usporiadaných dvojiciach čísel"),
    ("push button", "Ďalšiu úlohu"),
    ("text", "Operand a"),
    ("text", "Operand b"),
    ("text", "Výsledok a krúžok b"),
    ("push button", "Skontroluj"),
]

options = None
pyatspi = None  # imported once the accessibility bus is up


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_until(condition, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        pump_events()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(0.02)


def xdotool(*arguments):
    subprocess.run([options.xdotool, *map(str, arguments)], check=True)


class AccessibilityBus(ProcessGroup):
    """A private session bus with the accessibility bus launcher on it, in a scratch home that
    keeps the settings the launcher writes away from the user's own."""

    def __init__(self, scratch, log):
        super().__init__(log)
        self.scratch = scratch

    def bring_up(self):
        for name in ("runtime", "config", "cache"):
            os.makedirs(os.path.join(self.scratch, name), mode=0o700)
        os.environ.update(
            XDG_RUNTIME_DIR=os.path.join(self.scratch, "runtime"),
            XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
            XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
            GSETTINGS_BACKEND="memory",
        )
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)

        self.start_session_bus()

        if not os.access(BUS_LAUNCHER, os.X_OK):
            raise RuntimeError(f"{BUS_LAUNCHER} is missing: install at-spi2-core")
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.start_launcher()
        self.set_screen_reader(True)

    def start_launcher(self):
        self.launcher = self.start([BUS_LAUNCHER])
        wait_until(lambda: self.has_owner("org.a11y.Bus"), "the accessibility bus launcher to own org.a11y.Bus")

    def restart_launcher(self):
        """Kills the launcher with the bus and registry it started, and starts it again."""
        stop(self.launcher)
        wait_until(lambda: not self.has_owner("org.a11y.Bus"), "the killed launcher to leave org.a11y.Bus")
        self.start_launcher()

    def set_screen_reader(self, on):
        # What a screen reader sets when it starts; Qt exposes its accessibility tree only then.
        self.bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                           GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", on))),
                           None, Gio.DBusCallFlags.NONE, 5000, None)

    def has_owner(self, name):
        reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                   "NameHasOwner", GLib.Variant("(s)", (name,)), None, Gio.DBusCallFlags.NONE,
                                   5000, None)
        return reply.unpack()[0]


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def centre_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def click(accessible):
    x, y = centre_of(accessible)
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", "1")


class KolmiraThroughAtSpi(unittest.TestCase):
    """Each test leaves the drill in whatever state it reached; the next one starts from there."""

    @classmethod
    def setUpClass(cls):
        # Class cleanups run also when the set-up fails, which tearDownClass would not.
        cls.showing_events = []
        pyatspi.Registry.registerEventListener(cls.showing_events.append, "object:state-changed:showing")
        cls.addClassCleanup(cls.stop_listening)
        cls.program = subprocess.Popen([options.program], stdout=options.log, stderr=options.log,
                                       start_new_session=True)
        cls.addClassCleanup(stop, cls.program)
        cls.application = wait_until(cls.find_application, f"the application {TITLE} on the accessibility bus")
        # Ask the program each time: the client's cache would answer from what it saw before.
        cls.application.set_cache_mask(Atspi.Cache.NONE)
        cls.window = wait_until(lambda: cls.top_level("frame"), f"the window {TITLE}")

    @classmethod
    def stop_listening(cls):
        try:
            pyatspi.Registry.deregisterEventListener(cls.showing_events.append, "object:state-changed:showing")
        except GLib.Error:
            pass  # the bus it was on has gone with the launcher the last test killed

    @classmethod
    def find_application(cls):
        desktop = pyatspi.Registry.getDesktop(0)
        return next((app for app in desktop if app is not None and app.name == TITLE), None)

    @classmethod
    def top_level(cls, role_name):
        return next((window for window in cls.application
                     if window.getRoleName() == role_name and window.name == TITLE and showing(window)), None)

    def control(self, name):
        # Found afresh: a button that is shown again is a new accessible object.
        return next(c for c in descendants(self.window) if c.name == name)

    def task(self):
        """The formula of the task on show and its two operands."""
        pictures = [c for c in descendants(self.window) if c.getRoleName() == "image" and showing(c)]
        self.assertEqual(len(pictures), 1, "exactly one task picture shows")
        # Named as a voice reads the task, described as the picture writes it.
        match = TASK_TEXT.search(pictures[0].description)
        self.assertIsNotNone(match, f"the picture's description names a formula: {pictures[0].description!r}")
        self.assertIn("Vypočítajte a krúžok b.", pictures[0].name)
        operands = [int(text_of(self.control(name))) for name in ("Operand a", "Operand b")]
        return match["formula"], operands

    def right_answer(self):
        formula, (a, b) = self.task()
        self.assertIn(formula, FORMULAS)
        return FORMULAS[formula](a, b)

    def answer(self, text):
        field = self.control("Výsledok a krúžok b")
        click(field)
        xdotool("key", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "10", "--", text)
        wait_until(lambda: text_of(field) == text, f"the answer field to hold {text!r}")
        click(self.control("Skontroluj"))

    def announcements(self):
        """The names of the notifications shown since the last call."""
        names = [e.source.name for e in self.showing_events if e.detail1 == 1 and e.source.getRoleName() == "notification"]
        self.showing_events.clear()
        return names

    def wait_for_announcement(self, pattern, what):
        said = []
        def announced():
            said.extend(self.announcements())
            return next((m for m in map(re.compile(pattern).fullmatch, said) if m), None)
        return wait_until(announced, what)

    def open_task(self):
        if not showing(self.control("Ďalšiu úlohu")):
            self.solve_task()
        self.showing_events.clear()
        click(self.control("Ďalšiu úlohu"))
        wait_until(lambda: showing(self.control("Skontroluj")), "a task to open")
        # Said unasked: the task as a voice reads it and the operands; the hidden button leaves
        # the focus with the window.
        said = self.wait_for_announcement(r"Vypočítajte a krúžok b podľa výrazu (.+), a je (.+), b je (.+)\.", "the task announced")
        picture = next(c for c in descendants(self.window) if c.getRoleName() == "image")
        self.assertIn(f"hodnotu výrazu {said[1]}. Vypočítajte", picture.name)
        operands = [text_of(self.control(name)).replace("-", "mínus ") for name in ("Operand a", "Operand b")]
        self.assertEqual([said[2], said[3]], operands)
        # A screen reader reads a field run by run: the whole text is one run, wherever it asks.
        for name in ("Operand a", "Operand b"):
            field = self.control(name).queryText()
            length = len(text_of(self.control(name)))
            self.assertEqual([list(field.getAttributeRun(offset, False))[1:] for offset in range(length)], [[0, length]] * length)
        wait_until(lambda: self.window.getState().contains(pyatspi.STATE_FOCUSED), "the window to have the focus")

    def solve_task(self):
        self.showing_events.clear()
        self.answer(str(self.right_answer()))
        wait_until(lambda: showing(self.control("Ďalšiu úlohu")), "Ďalšiu úlohu after the right answer")
        self.assertFalse(showing(self.control("Skontroluj")))
        self.assertFalse(showing(self.control(RETRY_MESSAGE)))
        self.wait_for_announcement(r"Správne\. Pokračujte tlačidlom Ďalšiu úlohu\.", "the right answer announced")

    def test_0_the_program_is_one_application_on_the_bus(self):
        desktop = pyatspi.Registry.getDesktop(0)
        ours = [app.name for app in desktop if app is not None and app.get_process_id() == self.program.pid]
        self.assertEqual(ours, [TITLE], "a toolkit loaded beside Qt would show as an application of its own")

    def test_1_every_control_is_named_in_slovak(self):
        found = [(control.getRoleName(), control.name) for control in descendants(self.window)
                 if control.getRoleName() in {"label", "notification", "push button", "text"}]
        self.assertEqual(found, CONTROLS)
        # The five picture slots are one picture to assistive technology, nameless before a task.
        pictures = [c for c in descendants(self.window) if c.getRoleName() == "image"]
        self.assertEqual([(p.name, showing(p)) for p in pictures], [("", True)])
        self.assertTrue(showing(self.control("Ďalšiu úlohu")))
        self.assertFalse(showing(self.control("Skontroluj")))

    def test_2_a_wrong_answer_shows_the_retry_message_and_announces_it(self):
        self.open_task()
        self.showing_events.clear()
        self.answer(str(self.right_answer() + 1))
        notice = self.control(RETRY_MESSAGE)
        wait_until(lambda: showing(notice), "the retry message to show")
        self.assertFalse(showing(self.control("Ďalšiu úlohu")))

        # What a screen reader hears of it: the notification that became showing, and its text.
        announced = wait_until(
            lambda: [e for e in self.showing_events if e.detail1 == 1 and e.source.getRoleName() == "notification"],
            "the retry message to be announced")
        self.assertEqual(len(announced), 1)
        self.assertEqual(announced[0].source.name, RETRY_MESSAGE)
        self.assertEqual([(c.getRoleName(), c.name) for c in announced[0].source], [("label", RETRY_MESSAGE)])

        # Wrong again: the message already shows, and is said again.
        self.showing_events.clear()
        self.answer(str(self.right_answer() + 2))
        self.wait_for_announcement(re.escape(RETRY_MESSAGE), "the retry message announced again")

    def test_3_an_unconvertible_answer_opens_the_error_box_with_its_message(self):
        self.open_task()
        self.answer("-")
        box = wait_until(lambda: self.top_level("alert"), "the error box")
        texts = [c.name for c in descendants(box) if c.getRoleName() == "label"]
        self.assertIn(CONVERSION_ERROR, texts)
        buttons = [c for c in descendants(box) if c.getRoleName() == "push button"]
        self.assertEqual([b.name for b in buttons], ["OK"])
        click(buttons[0])
        wait_until(lambda: self.top_level("alert") is None, "the error box to close")
        self.assertTrue(showing(self.control("Skontroluj")))

    def test_4_ten_tasks_in_a_row(self):
        for task in range(1, 11):
            try:
                self.open_task()
                self.solve_task()
            except AssertionError as failure:
                raise AssertionError(f"task {task} of 10: {failure}") from None
            if task == 1:
                self.save_window("6-task-solved")

    def test_5_after_the_accessibility_bus_restarts_a_new_screen_reader_finds_the_program(self):
        # Last: the bus this test's own client is on goes away.
        options.bus.restart_launcher()
        client = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                "fresh_client.py"), TITLE, "20"],
                                  stdout=subprocess.PIPE, stderr=options.log, text=True, start_new_session=True)
        try:
            self.assertEqual(client.stdout.readline().strip(), "listening")
            # Turned on as a screen reader does, even off and on again.
            options.bus.set_screen_reader(True)
            options.bus.set_screen_reader(False)
            options.bus.set_screen_reader(True)
            said = client.stdout.read().split()
            self.assertEqual(client.wait(30), 0, f"a screen reader started after the restart saw only {said}")
        finally:
            stop(client)

    def save_window(self, name):
        box = self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        file = os.path.join(options.artifacts, name + ".png")
        subprocess.run([options.grab, file, *map(str, (box.x, box.y, box.width, box.height))], check=True)


def main():
    global options, pyatspi
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the program to start")
    parser.add_argument("--grab", required=True, help="the screen grabber that saves the screenshots")
    parser.add_argument("--artifacts", required=True, help="the folder for the screenshots and the log")
    parser.add_argument("--xdotool", default=shutil.which("xdotool") or "xdotool")
    options, rest = parser.parse_known_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no X server: run this under xvfb-run")

    os.makedirs(options.artifacts, exist_ok=True)
    log_path = os.path.join(options.artifacts, "accessibility.log")
    with open(log_path, "w") as options.log, tempfile.TemporaryDirectory(prefix="kolmira-a11y-") as scratch:
        bus = options.bus = AccessibilityBus(scratch, options.log)
        try:
            bus.bring_up()
            import pyatspi as client
            pyatspi = client
            result = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2).result
        except (RuntimeError, AssertionError, GLib.Error) as failure:
            sys.exit(f"The accessibility bus could not be brought up: {failure} (its log: {log_path})")
        finally:
            bus.shut_down()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
