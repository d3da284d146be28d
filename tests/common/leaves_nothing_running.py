# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a test whose set-up is made to fail and checks that it leaves no process behind.

    leaves_nothing_running.py --expect TEXT [--x-server XVFB] -- COMMAND...

This process becomes the subreaper of everything COMMAND starts, so that whatever outlives its
parent comes to it rather than to init. Once COMMAND has ended it must have failed, with TEXT in
its output (the failing set-up's own message), and no process that it started may still run; any
that does is named, ended, and fails the check. With --x-server, COMMAND gets a virtual X server
of this process's own, ended after COMMAND and before the check (xvfb-run, which a test may be
started under instead, leaves its server running where it cannot remove its own folder).
"""

import argparse
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def children():
    """The processes whose parent is this one, by pid, with their command lines."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            if parent != os.getpid():
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as line:
                found[int(entry)] = line.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, IndexError, ValueError):
            continue  # gone meanwhile
    return found


def reap():
    """Collects those of them that have ended, so that only running ones are left listed."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def start_x_server(program):
    """A virtual X server on a free display, which it names once it accepts clients."""
    read, write = os.pipe()
    server = subprocess.Popen([program, "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as named:
        number = named.readline().strip()
    if not number:
        server.kill()
        server.wait()
        sys.exit("the virtual X server named no display")
    server.display = ":" + number
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--expect", required=True, help="what the failing set-up says")
    parser.add_argument("--x-server", help="Xvfb, to give COMMAND a display of its own")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command")
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit(f"cannot become a subreaper: {os.strerror(ctypes.get_errno())}")

    server = start_x_server(options.x_server) if options.x_server else None
    try:
        environment = dict(os.environ, DISPLAY=server.display) if server else None
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                             env=environment)
    finally:
        if server:
            server.terminate()
            server.wait()
    print(run.stdout)
    failures = []
    if run.returncode == 0:
        failures.append("the test passed: its set-up did not fail as it was made to")
    if options.expect not in run.stdout:
        failures.append(f"the test did not fail where it was made to: no '{options.expect}' in its output")

    # What a process does on its way out (a server removing its socket) takes a moment.
    deadline = time.monotonic() + 10
    while True:
        reap()
        left = children()
        if not left or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    for pid, line in left.items():
        try:
            with open(f"/proc/{pid}/stat") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            state = "?"
        failures.append(f"left running: {pid} {line} (state {state})")
        os.kill(pid, signal.SIGKILL)
    reap()

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        sys.exit(1)
    print("The failed set-up left nothing running.")


if __name__ == "__main__":
    main()
