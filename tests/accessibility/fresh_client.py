# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's first look at the desktop, from a process of its own with nothing cached.

Listens for windows being activated, prints "listening", and then waits for an application
named as its argument to be listed with a showing frame of that name and to tell that its window
is active. Prints "listed" and "announced" as each happens; ends with 0 once both have.
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")
import pyatspi  # noqa: E402

name = sys.argv[1]
timeout = float(sys.argv[2])
announced = []


def activated(event):
    if event.source is not None and event.source.getRoleName() == "frame" and event.source.name == name:
        announced.append(event)


def listed():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == name:
            return any(window is not None and window.name == name for window in application)
    return False


pyatspi.Registry.registerEventListener(activated, "window:activate")
print("listening", flush=True)
deadline = time.monotonic() + timeout
said = set()
context = GLib.MainContext.default()
while time.monotonic() < deadline and said != {"listed", "announced"}:
    while context.iteration(False):
        pass
    for what, happened in (("listed", listed), ("announced", lambda: bool(announced))):
        if what not in said and happened():
            said.add(what)
            print(what, flush=True)
    time.sleep(0.1)
sys.exit(0 if said == {"listed", "announced"} else 1)
