# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the soak test as under a screen reader.

On the X server named by DISPLAY this brings up a private session bus with the accessibility bus
and its registry, turns the screen reader on as a screen reader does, and listens to the events a
screen reader listens to, asking each one's source for its name, role and states. Then it runs the
soak test given on the command line with KOLMIRA_SOAK_SCREEN_READER set, so that it checks that
Qt's accessibility bridge is up, and passes its exit code on. It fails when it heard nothing.

    xvfb-run -a /usr/bin/python3 under_screen_reader.py tst_soak [its arguments]
"""

import os
import subprocess
import sys
import tempfile
import time

import gi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from session_processes import BUS_LAUNCHER, ProcessGroup, stop  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# What a screen reader listens to; each registration makes Qt's bridge send those events.
EVENTS = ["object:state-changed", "object:children-changed", "object:property-change", "object:text-changed",
          "object:text-caret-moved", "window:", "focus:"]


def call(bus, name, path, interface, method, arguments):
    return bus.call_sync(name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()


def bring_up(session, scratch):
    for name in ("runtime", "config", "cache"):
        os.makedirs(os.path.join(scratch, name), mode=0o700)
    os.environ.update(XDG_RUNTIME_DIR=os.path.join(scratch, "runtime"), XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                      XDG_CACHE_HOME=os.path.join(scratch, "cache"), GSETTINGS_BACKEND="memory",
                      KOLMIRA_SOAK_SCREEN_READER="1")
    for name in ("AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "NO_AT_BRIDGE"):
        os.environ.pop(name, None)
    session.start_session_bus()
    session.start([BUS_LAUNCHER])
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    deadline = time.monotonic() + 30
    while not call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                   GLib.Variant("(s)", ("org.a11y.Bus",)))[0]:
        if time.monotonic() > deadline:
            raise RuntimeError("the accessibility bus launcher never owned org.a11y.Bus")
        time.sleep(0.02)
    call(bus, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
         GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if not os.environ.get("DISPLAY"):
        sys.exit("no X server: run this under xvfb-run")
    with tempfile.TemporaryDirectory(prefix="kolmira-soak-") as scratch:
        session = ProcessGroup(sys.stderr)
        try:
            bring_up(session, scratch)
            heard = []

            def on_event(event):
                heard.append(event.type)
                try:
                    event.source.get_name(), event.source.get_role(), event.source.get_state_set()
                except GLib.Error:
                    pass  # gone already, as a hidden error box is

            listener = Atspi.EventListener.new(on_event)
            for kind in EVENTS:
                listener.register(kind)
            soak = subprocess.Popen(sys.argv[1:])
            try:
                context = GLib.MainContext.default()
                while soak.poll() is None:
                    while context.iteration(False):
                        pass
                    time.sleep(0.005)
            finally:
                stop(soak)
        finally:
            session.shut_down()
    print(f"the screen reader's stand-in heard {len(heard)} events")
    if soak.returncode == 0 and not heard:
        sys.exit("the screen reader's stand-in heard nothing: the soak ran without the accessibility bridge")
    sys.exit(soak.returncode)


if __name__ == "__main__":
    main()
