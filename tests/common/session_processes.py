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
