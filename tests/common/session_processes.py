# SPDX-License-Identifier: GPL-3.0-or-later
"""Processes that the end-to-end tests start, each in a session of its own."""

import os
import signal
import subprocess


def stop(process):
    """Ends the process and whatever it started in its session, such as the buses it launched."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def pin_locale(name, language=None):
    """Gives every process started from here on the locale `name` alone, whatever locale the
    caller's environment named. Any LC_ variable would override LANG, and Python itself adds
    LC_CTYPE=C.UTF-8 when it was started with no locale at all."""
    for variable in [variable for variable in os.environ if variable.startswith("LC_")] + ["LANGUAGE"]:
        os.environ.pop(variable, None)
    os.environ["LANG"] = name
    if language:
        os.environ["LANGUAGE"] = language


# The accessibility bus launcher, which brings up the accessibility bus and its registry.
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class ProcessGroup:
    """Processes started for one test, each in a session of its own, ended together in reverse."""

    def __init__(self, log):
        self.log = log
        self.processes = []

    def start(self, command, stdout=None):
        process = subprocess.Popen(command, stdout=stdout or self.log, stderr=self.log, start_new_session=True)
        self.processes.append(process)
        return process

    def shut_down(self):
        for process in reversed(self.processes):
            stop(process)

    def start_session_bus(self):
        """A private session bus, which DBUS_SESSION_BUS_ADDRESS names from then on."""
        session = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        address = session.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("dbus-daemon --session printed no address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
