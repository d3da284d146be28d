# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil does the drill with the real screen reader, keyboard only.

On the X server named by DISPLAY this brings up a window manager, a private D-Bus session with
the accessibility bus, speech-dispatcher with an output module that writes each utterance to a
file, and a Slovak locale compiled into a scratch folder. It starts Kolmira, then the screen
reader, and does ten tasks in a row with xdotool, each solved only from what the screen reader
said (its debug log's SPEECH OUTPUT lines): the task as announced and as flat review reads the
picture, one wrong and one repeated wrong answer, and one "-" that opens the error box.

Run it with Debian's /usr/bin/python3, which has the screen reader's Python package:
    xvfb-run -a /usr/bin/python3 tst_orca.py --program … --artifacts …
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from reference_tasks import BY_SPOKEN_FORMULA  # noqa: E402
from session_processes import BUS_LAUNCHER, ProcessGroup, pin_locale  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALE = "sk_SK.UTF-8"

# What each task asks for, by its formula as a voice says it: the tests' own statement of what the
# program must compute.
FORMULAS = BY_SPOKEN_FORMULA
NUMBER = r"(?:mínus )?\d+"
ANNOUNCED_TASK = re.compile(rf"Vypočítajte a krúžok b podľa výrazu (?P<formula>[^,]+), a je (?P<a>{NUMBER}), b je (?P<b>{NUMBER})\.")
PICTURE = re.compile(r"hodnotu výrazu (?P<formula>[^.]+)\. Vypočítajte a krúžok b")
RETRY = "Nesprávne, skúste znovu."
RIGHT = "Správne"
NEXT_BUTTON = "Ďalšiu úlohu"
CHECK_BUTTON = "Skontroluj"
RESULT_FIELD = "Výsledok a krúžok b"
CONVERSION_ERROR = "'-' is not a valid integer value."
# An answer too long for the error box's label: the box shows it in a text area of its own.
LONG_ANSWER = "1234567890" * 200
NOT_AN_INTEGER = "is not a valid integer value."
# An utterance, then for most of them the voice it is spoken in.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: ?\{[^{}]*\}|None)?\s*$")
CREDITS = "Kolmira – precvičovanie"
FOCUS_REACHED = re.compile(r" (tlačidlo|text)\.$")

options = None


class Failure(Exception):
    pass


def number(spoken):
    return -int(spoken[len("mínus "):]) if spoken.startswith("mínus ") else int(spoken)


class Speech:
    """What the screen reader said, read from its debug log as it grows."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.offset = 0
        self.said = []

    def update(self):
        if not os.path.exists(self.log_path):
            return
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
        complete = text.rfind("\n") + 1
        self.offset += len(text[:complete].encode("utf-8", errors="replace"))
        for line in text[:complete].splitlines():
            match = SPEECH_LINE.search(line)
            if match:
                self.said.append(match[1])

    def mark(self):
        self.update()
        return len(self.said)

    def since(self, mark):
        self.update()
        return self.said[mark:]

    def wait_for(self, pattern, mark, what, timeout=30.0):
        """The first match of pattern in what was said after mark, once it has been said."""
        regex = re.compile(pattern) if isinstance(pattern, str) else pattern
        deadline = time.monotonic() + timeout
        while True:
            for utterance in self.since(mark):
                match = regex.search(utterance)
                if match:
                    return match
            if time.monotonic() > deadline:
                raise Failure(f"the screen reader never said {what}; it said: {self.since(mark)!r}")
            time.sleep(0.05)


class Session(ProcessGroup):
    """The desktop the pupil works in, in a scratch folder, torn down with everything it started."""

    def __init__(self, scratch, log):
        super().__init__(log)
        self.scratch = scratch
        self.transcript = []

    def path(self, *parts):
        return os.path.join(self.scratch, *parts)

    def write(self, name, text):
        with open(self.path(name), "w") as out:
            out.write(text)
        return self.path(name)

    def bring_up(self):
        for name in ("home", "runtime", "config", "cache", "data", "locale", "orca", "speechd/modules", "logs"):
            os.makedirs(self.path(name), mode=0o700, exist_ok=True)
        subprocess.run(["localedef", "-i", "sk_SK", "-f", "UTF-8", self.path("locale", LOCALE)],
                       check=True, stdout=self.log, stderr=self.log)
        for name in ("AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY", "NO_AT_BRIDGE",
                     "SPEECHD_ADDRESS"):
            os.environ.pop(name, None)
        pin_locale(LOCALE, "sk")
        os.environ.update(
            HOME=self.path("home"),
            XDG_RUNTIME_DIR=self.path("runtime"),
            XDG_CONFIG_HOME=self.path("config"),
            XDG_CACHE_HOME=self.path("cache"),
            XDG_DATA_HOME=self.path("data"),
            GSETTINGS_BACKEND="memory",
            LOCPATH=self.path("locale"),
        )

        self.start([options.window_manager])
        self.start_session_bus()
        self.start([BUS_LAUNCHER])
        self.start_speech_dispatcher()

    def start_speech_dispatcher(self):
        """An output module of the generic kind that writes every utterance as a line of a file."""
        self.utterances = self.path("logs", "utterances.txt")
        with open(self.path("speechd", "speechd.conf"), "w") as conf:
            conf.write('AddModule "capture" "sd_generic" "capture.conf"\n'
                       'DefaultModule capture\nDefaultLanguage "sk"\nAudioOutputMethod "libao"\n')
        with open(self.path("speechd", "modules", "capture.conf"), "w") as conf:
            conf.write(f'GenericExecuteSynth "echo \\\'$DATA\\\' >> {self.utterances}"\n'
                       'AddVoice "sk" "MALE1" "sk"\nGenericLanguage "sk" "sk" "utf-8"\n')
        socket = self.path("runtime", "speechd.sock")
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", self.path("speechd"),
                    "--socket-path", socket, "--pid-file", self.path("runtime", "speechd.pid"),
                    "--log-dir", self.path("logs")])
        os.environ["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        deadline = time.monotonic() + 30
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                raise Failure("speech-dispatcher never opened its socket")
            time.sleep(0.05)

    def start_screen_reader(self):
        self.debug_log = self.path("logs", "orca-debug.txt")
        self.start([sys.executable, os.path.join(HERE, "run_orca.py"), self.path("orca"), self.debug_log])
        self.speech = Speech(self.debug_log)
        deadline = time.monotonic() + 60
        while not (os.path.exists(self.debug_log) and "ORCA: Starting ATSPI registry." in open(self.debug_log).read()):
            if time.monotonic() > deadline:
                raise Failure("the screen reader did not start")
            time.sleep(0.1)


def xdotool(*arguments, capture=False):
    result = subprocess.run([options.xdotool, *map(str, arguments)], check=True, timeout=60,
                            stdout=subprocess.PIPE if capture else None)
    return result.stdout.decode().strip() if capture else None


class Pupil:
    """Works the drill with the keyboard, from what the screen reader says."""

    # How the screen reader names the roles of the controls the pupil tabs to, what it says when
    # the focus reaches one, and how long that may take.
    CONTROL_ROLES = "tlačidlo|text|len na čítanie"
    FOCUS_REACHED = FOCUS_REACHED
    FOCUS_TIMEOUT = 30.0

    def __init__(self, session):
        self.session = session
        self.speech = session.speech

    def press(self, keys, expect, what, timeout=30.0):
        """Presses the keys and waits until the screen reader says what matches expect."""
        mark = self.last_mark = self.speech.mark()
        xdotool("key", "--clearmodifiers", *keys.split())
        match = self.speech.wait_for(expect, mark, what, timeout)
        self.session.transcript.append((keys, self.speech.since(mark)))
        return match

    def tab_to(self, name, backwards=False):
        # The pupil presses Tab until the screen reader names the control; five stops at most.
        key = "shift+Tab" if backwards else "Tab"
        reached = re.compile(rf"^{re.escape(name)} ({self.CONTROL_ROLES})")
        for _ in range(5):
            mark = self.speech.mark()
            xdotool("key", key)
            try:
                # What the screen reader says of the control the focus reached: name, then role.
                self.speech.wait_for(self.FOCUS_REACHED, mark, "where the focus went", self.FOCUS_TIMEOUT)
            finally:
                self.session.transcript.append((key, self.speech.since(mark)))
            if any(reached.search(utterance) for utterance in self.speech.since(mark)):
                return
        raise Failure(f"{key} never reached {name}")

    def review(self, expect, what):
        """Reads the window with flat review to its last line; what it read must hold expect."""
        mark = self.speech.mark()
        self.press("KP_Add KP_Add", re.escape(CREDITS), "the window's last line in flat review")
        if expect not in self.speech.since(mark):
            raise Failure(f"flat review left out {what}: {self.speech.since(mark)!r}")

    def paste_answer(self, text):
        """Puts text on the clipboard and pastes it into the answer field."""
        self.session.start([options.xclip, "-quiet", "-selection", "clipboard", "-i", self.session.write("answer", text)])
        deadline = time.monotonic() + 10
        while subprocess.run([options.xclip, "-o", "-selection", "clipboard"], capture_output=True,
                             timeout=10).stdout.decode() != text:
            if time.monotonic() > deadline:
                raise Failure("the clipboard never held the answer")
            time.sleep(0.05)
        self.tab_to(RESULT_FIELD, backwards=True)
        mark = self.speech.mark()
        xdotool("key", "ctrl+a", "BackSpace", "ctrl+v")
        self.session.transcript.append((f"paste {len(text)} characters", self.speech.since(mark)))
        self.tab_to(CHECK_BUTTON)

    def type_answer(self, text):
        # Typed keys reach the field before any key pressed after them; no need to wait here.
        mark = self.speech.mark()
        xdotool("key", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "30", "--", text)
        self.session.transcript.append((f"type {text}", self.speech.since(mark)))

    def open_task(self):
        match = self.press("Return", ANNOUNCED_TASK, "the task drawn")
        formula = match["formula"]
        if formula not in FORMULAS:
            raise Failure(f"an unknown formula was announced: {formula!r}")
        # What flat review reads of the window must be the same task: the picture can be heard.
        mark = self.speech.mark()
        heard = self.press("KP_Add KP_Add", PICTURE, "the task's picture in flat review")
        # Flat review reads the window to its last line before the pupil goes on; the check
        # button that has just appeared is among what it reads.
        self.speech.wait_for(re.escape(CREDITS), mark, "the window's last line in flat review")
        if CHECK_BUTTON not in self.speech.since(mark):
            raise Failure(f"flat review left out {CHECK_BUTTON}: {self.speech.since(mark)!r}")
        if heard["formula"] != formula:
            raise Failure(f"flat review read the picture of {heard['formula']!r}, the task is {formula!r}")
        return FORMULAS[formula](number(match["a"]), number(match["b"]))

    def check(self, answer, expect, what):
        self.tab_to(RESULT_FIELD, backwards=True)
        self.type_answer(answer)
        self.tab_to(CHECK_BUTTON)
        return self.press("Return", expect, what)


def do_the_drill(session):
    pupil = Pupil(session)
    # Turned on while the window is active, the screen reader names it and its focused button.
    session.speech.wait_for(NEXT_BUTTON, 0, "the focused button once it started")
    session.transcript.append(("screen reader started", session.speech.since(0)))

    for task in range(1, 11):
        try:
            if task > 1:
                pupil.tab_to(NEXT_BUTTON)
            right = pupil.open_task()
            if task == 3:
                pupil.check(str(right + 1), re.escape(RETRY), "the retry message")
                # The window was reviewed while the message was hidden; now it shows.
                pupil.review(RETRY, "the retry message")
                pupil.check(str(right + 2), re.escape(RETRY), "the retry message again")
            if task == 5:
                pupil.check("-", re.escape(CONVERSION_ERROR), "the error box")
                # The box is read whole, its button last, before the pupil closes it.
                session.speech.wait_for(r"^OK tlačidlo", pupil.last_mark, "the error box's button")
                pupil.press("Return", CHECK_BUTTON, "the check button once the box is closed")
            if task == 7:
                pupil.paste_answer(LONG_ANSWER)
                pupil.press("Return", r"^OK tlačidlo", "the long answer's error box")
                session.speech.wait_for(re.escape(NOT_AN_INTEGER), pupil.last_mark, "the long answer's error message", 5)
                pupil.press("Return", CHECK_BUTTON, "the check button once the box is closed")
            pupil.check(str(right), RIGHT, "that the answer was right")
        except Failure as failure:
            raise Failure(f"task {task} of 10: {failure}") from None


def write_transcript(session, path):
    with open(path, "w") as out:
        for keys, said in session.transcript:
            out.write(f"[{keys}]\n")
            for utterance in said:
                out.write(f"    {utterance}\n")


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--xdotool", default=shutil.which("xdotool") or "xdotool")
    parser.add_argument("--window-manager", default=shutil.which("openbox") or "openbox")
    parser.add_argument("--xclip", default=shutil.which("xclip") or "xclip")
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("no X server: run this under xvfb-run")

    os.makedirs(options.artifacts, exist_ok=True)
    started = time.monotonic()
    with open(os.path.join(options.artifacts, "orca.log"), "w") as log, \
            tempfile.TemporaryDirectory(prefix="kolmira-orca-") as scratch:
        session = Session(scratch, log)
        try:
            session.bring_up()
            # The program first: the screen reader comes later, as when a pupil turns it on.
            session.start([options.program])
            xdotool("search", "--sync", "--onlyvisible", "--name", "^Kolmira$", capture=True)
            session.start_screen_reader()
            do_the_drill(session)
            with open(session.utterances, encoding="utf-8", errors="replace") as spoken:
                if not ANNOUNCED_TASK.search(spoken.read()):
                    raise Failure("speech-dispatcher's output module never got a task to say")
            result = 0
        except (Failure, subprocess.SubprocessError, OSError) as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            result = 1
        finally:
            if hasattr(session, "speech"):
                write_transcript(session, os.path.join(options.artifacts, "orca-transcript.txt"))
                shutil.copy(session.debug_log, os.path.join(options.artifacts, "orca-debug.txt"))
            session.shut_down()
    print(f"{'passed' if result == 0 else 'failed'} in {time.monotonic() - started:.1f} s")
    sys.exit(result)


if __name__ == "__main__":
    main()
