# SPDX-License-Identifier: GPL-3.0-or-later
"""Processes that the end-to-end tests start, each in a session of its own."""

import os
import signal
import subprocess


def stop(process):
    """Ends the process and whatever it started in its session, such as the buses it launched. A
    process started without a session of its own is ended alone: its group is the caller's."""
    try:
        own_group = os.getpgid(process.pid) == process.pid
    except ProcessLookupError:
        own_group = True  # collected already: a group of its number can only be the one it led

    def signal_it(number):
        try:
            os.killpg(process.pid, number) if own_group else process.send_signal(number)
        except ProcessLookupError:
            pass

    if process.poll() is None:
        signal_it(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            signal_it(signal.SIGKILL)
            process.wait()
    if own_group:
        signal_it(signal.SIGKILL)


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
        self.processes.clear()

    # As a `with` block, the group ends when the block does, whether its set-up went through or not.
    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.shut_down()

    def start_session_bus(self):
        """A private session bus, which DBUS_SESSION_BUS_ADDRESS names from then on."""
        session = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
        address = session.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("dbus-daemon --session printed no address")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
