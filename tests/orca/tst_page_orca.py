# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil does the drill in the page with the real screen reader, keyboard only.

The desktop is the one the program's own screen reader test brings up (tst_orca.py): on the X
server named by DISPLAY a window manager, a private D-Bus session with the accessibility bus,
speech-dispatcher writing what it is given to a file, and a Slovak locale. The screen reader is
on first, then the pupil opens the page from its folder in a real browser window with a fresh
profile: Chromium (which exposes its pages only when told to) or Firefox ESR. Everything is
learnt from what the screen reader said (its debug log's SPEECH OUTPUT lines): the page read
line by line in browse mode, then ten tasks in a row, each solved from the task as announced,
with one wrong and one repeated wrong answer, and one "-" that opens the error box, which must
be spoken as a desktop message box is (title, message, then its button) and, once closed, leave
the pupil hearing where the focus went back to and nothing said before.

Run it with Debian's /usr/bin/python3, which has the screen reader's Python package:
    xvfb-run -a /usr/bin/python3 tst_page_orca.py --page … --engine chromium --browser … --artifacts …
"""

import argparse
import os
import re
import shutil
import sys
import tempfile
import time
import types

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import tst_orca  # noqa: E402
from tst_orca import (ANNOUNCED_TASK, CHECK_BUTTON, CONVERSION_ERROR, CREDITS, FORMULAS, NEXT_BUTTON,  # noqa: E402
                      RESULT_FIELD, RETRY, RIGHT, Failure, Session, number, xdotool)

# How the screen reader names the role of a control the focus reaches in a page.
FOCUS_REACHED = re.compile(r" (tlačidlo|vstup)\b")
BOX_TITLE = "Kolmira"
BOX_BUTTON = re.compile(r"^OK tlačidlo")
# The picture as its text reads; its written form has the task's signs ("∘", "[a,b]").
PICTURE = "hodnotu výrazu"
WRITTEN_SIGNS = ("∘", "[a,b]")
# The last line of the page in browse mode is the last control of the window's tab order.
STATUS_BAR = "stavová lišta"
OPERAND_FIELD = "Operand a"
# Long enough for whatever the screen reader says on a change to have come.
SETTLE = 1.5

# Of Firefox's first start nothing but the page: no welcome, no second tab, no updates.
FIREFOX_PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "startup.homepage_welcome_url": "",
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "browser.translations.automaticallyPopup": False,
    "intl.accept_languages": "sk",
}

options = None


class PagePupil(tst_orca.Pupil):
    """Works the drill in the page with the keyboard, from what the screen reader says."""

    # A browser's field is "vstup" to the screen reader, where a Qt field is "text".
    CONTROL_ROLES = "tlačidlo|vstup|len na čítanie"
    FOCUS_REACHED = FOCUS_REACHED
    FOCUS_TIMEOUT = 10

    def __init__(self, session):
        super().__init__(session)
        # What was heard wrongly where the drill can go on; the test fails with all of it.
        self.faults = []

    def expect(self, fault, condition):
        if not condition:
            self.faults.append(fault)

    def check(self, answer, expect, what):
        self.tab_to(RESULT_FIELD, backwards=True)
        self.type_answer(answer)
        self.tab_to(CHECK_BUTTON)
        return self.press("Return", expect, what, 10)

    def listen(self, keys):
        """Presses the keys, and what the screen reader said of them once it has said it all."""
        mark = self.speech.mark()
        xdotool("key", "--clearmodifiers", *keys.split())
        self.session.transcript.append((keys, []))
        return self.settled(mark)

    def settled(self, mark):
        """What was said after mark, once the screen reader has had time to say it all."""
        time.sleep(SETTLE)
        said = self.speech.since(mark)
        self.session.transcript[-1] = (self.session.transcript[-1][0], said)
        return said

    def open_task(self):
        match = self.press("Return", ANNOUNCED_TASK, "the task drawn", 10)
        if match["formula"] not in FORMULAS:
            raise Failure(f"an unknown formula was announced: {match['formula']!r}")
        return FORMULAS[match["formula"]](number(match["a"]), number(match["b"]))

    def read_page(self):
        """The page line by line in browse mode, from its top until nothing more is said."""
        lines = []
        mark = self.speech.mark()
        xdotool("key", "ctrl+Home")
        self.speech.wait_for(".", mark, "the page's first line", 10)
        time.sleep(SETTLE)
        lines += self.speech.since(mark)
        self.session.transcript.append(("ctrl+Home", list(lines)))
        for _ in range(15):
            mark = self.speech.mark()
            xdotool("key", "Down")
            time.sleep(SETTLE)
            said = self.speech.since(mark)
            self.session.transcript.append(("Down", said))
            if not said:
                return lines
            lines += said
        raise Failure(f"browse mode never reached the page's end: {lines!r}")

    def check_reading(self, lines):
        """The page as read line by line: the window's fields before its credits, the picture
        once and in words, and no empty region as its last stop."""
        text = "\n".join(lines)
        self.expect(f"browse mode read the picture other than once, in words: {lines!r}",
                    text.count(PICTURE) == 1 and not any(sign in text for sign in WRITTEN_SIGNS))
        fields, credits = text.find(OPERAND_FIELD), text.find(CREDITS)
        self.expect(f"browse mode read the credits before the operand fields: {lines!r}", 0 <= fields < credits)
        self.expect(f"browse mode stopped on an empty status bar: {lines!r}",
                    not any(STATUS_BAR in line for line in lines))

    def error_box(self):
        """Opens the box for "-", which must be spoken title, message, button, then closes it,
        after which the check button is spoken and nothing said before it."""
        self.tab_to(RESULT_FIELD, backwards=True)
        self.type_answer("-")
        self.tab_to(CHECK_BUTTON)
        mark = self.speech.mark()
        self.press("Return", BOX_BUTTON, "the error box's button", 10)
        said = self.settled(mark)
        # What is heard last before the pupil acts, as each new utterance cuts off the one before:
        # the title and the message, in one utterance or two, then the button.
        button = max((at for at, utterance in enumerate(said) if BOX_BUTTON.search(utterance)), default=None)
        message = max((at for at, utterance in enumerate(said[:button]) if CONVERSION_ERROR in utterance),
                      default=None) if button else None
        title = message is not None and (
            BOX_TITLE in said[message].split(CONVERSION_ERROR)[0]
            or message > 0 and said[message - 1].startswith(BOX_TITLE) and "dokument" not in said[message - 1])
        self.expect(f"the error box was not spoken title, message, then OK: {said!r}", title)
        # Tab and Shift+Tab keep the focus on OK, as in a desktop box, not in the browser's bar.
        for key in ("Tab", "shift+Tab"):
            said = self.listen(key) + self.listen("KP_Enter")
            self.expect(f"after {key} in the box the screen reader said {said!r}",
                        any(utterance.startswith("OK") for utterance in said))

        said = self.listen("Return")
        self.expect(f"closing the box did not speak the check button: {said!r}",
                    any(re.search(rf"^{CHECK_BUTTON} tlačidlo", utterance) for utterance in said))
        self.expect(f"closing the box spoke an earlier message again: {said!r}",
                    not any(RETRY in utterance or ANNOUNCED_TASK.search(utterance) for utterance in said))


def do_the_drill(session):
    pupil = PagePupil(session)
    # The summary it gives of a page once the page has loaded.
    session.speech.wait_for("^Stránka má", 0, "the page once it was loaded")
    time.sleep(SETTLE)
    session.transcript.append(("page opened", session.speech.since(0)))
    # Right after the page has loaded, the screen reader is on something it can name.
    said = pupil.listen("KP_Enter")
    pupil.expect(f"where-am-I right after the page loaded said {said!r}",
                 any(re.search(r"\w", utterance) for utterance in said))

    for task in range(1, 11):
        try:
            if task > 1:
                pupil.tab_to(NEXT_BUTTON)
            right = pupil.open_task()
            if task == 1:
                pupil.check_reading(pupil.read_page())
            if task == 3:
                pupil.check(str(right + 1), re.escape(RETRY), "the retry message")
                pupil.check(str(right + 2), re.escape(RETRY), "the retry message again")
            if task == 5:
                pupil.error_box()
            pupil.check(str(right), RIGHT, "that the answer was right")
        except Failure as failure:
            raise Failure(f"task {task} of 10: {failure}") from None
    if pupil.faults:
        raise Failure("the drill was done, but:\n  " + "\n  ".join(pupil.faults))


def start_browser(session):
    profile = session.path("profile")
    os.makedirs(profile)
    page = "file://" + os.path.join(os.path.abspath(options.page), "Kolmira.html")
    if options.engine == "chromium":
        command = [options.browser, "--force-renderer-accessibility", "--user-data-dir=" + profile, "--no-first-run",
                   "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--disable-features=Translate", "--disable-gpu", "--lang=sk",
                   "--window-size=1000,700"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        # No offer to translate the page, which would speak and take the focus first.
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
            preferences.write('{"translate": {"enabled": false}}')
    else:
        with open(os.path.join(profile, "user.js"), "w") as preferences:
            for name, value in FIREFOX_PREFERENCES.items():
                preferences.write(f"user_pref({name!r}, {str(value).lower() if isinstance(value, bool) else repr(value)});\n"
                                  .replace("'", '"'))
        command = [options.browser, "--no-remote", "--new-instance", "--profile", profile]
    session.start(command + [page])
    xdotool("search", "--sync", "--onlyvisible", "--name", "^Kolmira", capture=True)


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the folder of the built page")
    parser.add_argument("--engine", required=True, choices=["chromium", "firefox"])
    parser.add_argument("--browser", required=True, help="the browser's program")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--xdotool", default=shutil.which("xdotool") or "xdotool")
    parser.add_argument("--window-manager", default=shutil.which("openbox") or "openbox")
    options = parser.parse_args()
    tst_orca.options = types.SimpleNamespace(xdotool=options.xdotool, window_manager=options.window_manager)
    if not os.environ.get("DISPLAY"):
        sys.exit("no X server: run this under xvfb-run")

    os.makedirs(options.artifacts, exist_ok=True)
    name = f"orca-page-{options.engine}"
    started = time.monotonic()
    with open(os.path.join(options.artifacts, f"{name}.log"), "w") as log, \
            tempfile.TemporaryDirectory(prefix="kolmira-orca-page-") as scratch:
        session = Session(scratch, log)
        try:
            session.bring_up()
            # The screen reader first, as a blind pupil has it on before the browser is opened.
            session.start_screen_reader()
            start_browser(session)
            do_the_drill(session)
            result = 0
        except (Failure, tst_orca.subprocess.SubprocessError, OSError) as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            result = 1
        finally:
            if hasattr(session, "speech"):
                tst_orca.write_transcript(session, os.path.join(options.artifacts, f"{name}-transcript.txt"))
                shutil.copy(session.debug_log, os.path.join(options.artifacts, f"{name}-debug.txt"))
            session.shut_down()
    print(f"{'passed' if result == 0 else 'failed'} in {time.monotonic() - started:.1f} s")
    sys.exit(result)


if __name__ == "__main__":
    main()
