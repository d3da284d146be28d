# SPDX-License-Identifier: GPL-3.0-or-later
"""A Wine session for the end-to-end tests of the Windows program: the test's own Wine prefix,
made once per test run, on an X server of its own, with a probe that reads the program's windows
through the Windows API and keys typed on the X server as a pupil types them."""

import json
import os
import shutil
import signal
import subprocess
import time

# The faces the layout stores are not part of Wine; the Linux build draws them with these, whose
# advance widths are the same. A virtual desktop gives the windows Windows' own frames and lets
# Wine keep the keyboard focus itself, with no window manager; without it, each window is a window
# of the X server, framed and listed by a window manager.
# Each session sets them again, with its screen's size and density, so a prefix kept from an
# earlier run has them as this one wants them.
SETTINGS = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"={desktop}

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS Sans Serif"="Liberation Sans"
"Times New Roman"="Liberation Serif"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="{width}x{height}"

[HKEY_CURRENT_USER\Control Panel\Desktop]
"LogPixels"=dword:{dpi:08x}

[HKEY_CURRENT_CONFIG\Software\Fonts]
"LogPixels"=dword:{dpi:08x}
"""


def wine_environment(prefix):
    env = dict(os.environ)
    env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")
    return env


def windows_path(path):
    """A file of this machine as Wine's programs name it: through the drive Z:, the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class XServer:
    """An Xvfb on a free display number."""

    def __init__(self, width=1280, height=1024):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write)
        with os.fdopen(read) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


def prefix_of_this_user(prefix):
    """The prefix `prefix` of the user running the tests: Wine refuses a prefix that another user
    owns, so each user who runs the tests in a tree has a prefix of their own beside it."""
    return f"{prefix}-{os.getuid()}"


def make_prefix(prefix):
    """Makes the Wine prefix once: Wine's start-up of a new prefix takes seconds."""
    prefix = prefix_of_this_user(prefix)
    if os.path.exists(os.path.join(prefix, "system.reg")):
        return
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    server = XServer()
    env = wine_environment(prefix)
    env["DISPLAY"] = server.display
    try:
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, check=True)
    finally:
        # A wineboot that failed may leave its wineserver behind.
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        server.stop()


class WineSession:
    """One case's Wine: its X server, its wineserver and the probe."""

    def __init__(self, prefix, probe, artifacts, dpi=96, screen=(1280, 1024), window_manager=False):
        """With `window_manager`, the windows are the X server's own under openbox instead of in
        Wine's virtual desktop. A set-up that fails half-way ends what it has started."""
        self.prefix = prefix_of_this_user(prefix)
        self.artifacts = artifacts
        self.server = self.window_manager = self.probe = None
        self.programs = []
        try:
            self.set_up(probe, dpi, screen, window_manager)
        except BaseException:
            self.close()
            raise

    def set_up(self, probe, dpi, screen, window_manager):
        os.makedirs(self.artifacts, exist_ok=True)
        self.server = XServer(*screen)
        self.env = wine_environment(self.prefix)
        self.env["DISPLAY"] = self.server.display
        if window_manager:
            self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL, start_new_session=True)
            self.wait_for_window_manager()
        settings = os.path.join(self.artifacts, f"settings-{dpi}dpi.reg")
        with open(settings, "w", encoding="ascii") as out:
            out.write(SETTINGS.format(dpi=dpi, width=screen[0], height=screen[1],
                                      desktop="-" if window_manager else '"Default"'))
        subprocess.run(["wine", "regedit", "/S", settings], env=self.env, check=True)
        # The desktop takes its size when it starts: the next program starts a new one.
        subprocess.run(["wineserver", "-w"], env=self.env, check=True)
        self.probe = subprocess.Popen(["wine", probe], env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, text=True, encoding="utf-8")
        # The pointer rests on the desktop, away from the window: keys go where the window has
        # its focus, and no control lights up under the pointer.
        self.rest = (str(screen[0] - 10), str(screen[1] - 10))
        self.xdotool("mousemove", *self.rest)

    def wait_for_window_manager(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if "window id #" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"):
                return
            time.sleep(0.1)
        raise AssertionError("the window manager did not start")

    def xprop(self, *arguments):
        return subprocess.run(["xprop", *arguments], env=self.env, capture_output=True, text=True).stdout

    def ask(self, command):
        self.probe.stdin.write(command + "\n")
        self.probe.stdin.flush()
        return json.loads(self.probe.stdout.readline())

    def state(self):
        return self.ask("state")

    def start(self, program, minimised=False, folder=None, environment=None, log=None):
        """Starts `program`; `minimised` as a shortcut set to start it so does, through the show
        command of its start-up information. `folder` is its working folder, `environment` what it
        has besides the session's (WINEDEBUG, say), and Wine's messages go to the file `log`."""
        command = ["wine", "start", "/wait", "/min", "/unix", program] if minimised else ["wine", program]
        output = open(log, "wb") if log else subprocess.DEVNULL
        try:
            process = subprocess.Popen(command, env={**self.env, **(environment or {})}, cwd=folder,
                                       stdout=subprocess.DEVNULL, stderr=output)
        finally:
            if log:
                output.close()
        self.programs.append(process)
        return process

    def xdotool(self, *arguments, text=None):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, input=text, text=True)

    def keys(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        # From the standard input, where no text reads as an option ("-5") or a file ("-").
        self.xdotool("type", "--delay", "15", "--file", "-", text=text)

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")
        self.xdotool("mousemove", *self.rest)

    def wait_for(self, what, condition, timeout=20):
        """What `condition` (a function of the state) returns once it is true of two states in a
        row; fails naming `what` when it is not in time. The probe reads one control after
        another, so one state can hold controls from before and after a click."""
        deadline = time.monotonic() + timeout
        last = None
        met = False
        while time.monotonic() < deadline:
            last = self.state()
            result = condition(last)
            if result and met:
                return result
            met = bool(result)
            time.sleep(0.02 if met else 0.05)
        raise AssertionError(f"timed out waiting for {what}; last state: {json.dumps(last, ensure_ascii=False)[:2000]}")

    def grab(self, left, top, width, height, path):
        answer = self.ask(f"grab {left} {top} {width} {height} {windows_path(path)}")
        assert answer.get("written"), f"the probe wrote no picture to {path}"
        return path

    def screenshot(self, name):
        path = os.path.join(self.artifacts, name)
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        return path

    def close(self):
        """Ends what the session started; also a session whose set-up stopped half-way."""
        if self.probe:
            try:
                self.ask("quit")
            except (BrokenPipeError, ValueError):
                pass
        for process in self.programs:
            if process.poll() is None:
                process.kill()
        if self.server:
            # The wineserver ends every Wine process of the prefix, the probe's too; the next
            # session's first command must not reach it while it is still going.
            subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL)
        if self.probe:
            try:
                self.probe.wait(10)
            except subprocess.TimeoutExpired:
                self.probe.kill()
                self.probe.wait(10)
        if self.window_manager and self.window_manager.poll() is None:
            self.window_manager.terminate()
            self.window_manager.wait(10)
        if self.server:
            self.server.stop()
