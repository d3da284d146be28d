#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shared table of pastes (tests/common/pasted_answers.json) in the page: each text pasted over
the answer field's selected text and checked, as a pupil does. Where the browser lets a test write
its clipboard (Chromium, through its DevTools), the text goes on the real clipboard and Ctrl+V
pastes it; elsewhere a paste event carrying the text is dispatched to the field, which exercises
the page's own handling of a text with a line break, but not the browser's of one without."""

import pathlib
import sys
import unittest

from selenium.webdriver.common.keys import Keys

import page_session
from page_session import Browser

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "common"))
from pasted_answers import PASTES, filled  # noqa: E402


class PasteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        # Closed also where the rest of this set-up fails, when no tearDownClass would run.
        cls.addClassCleanup(cls.browser.close)

    def paste(self, text):
        """A real paste from the system's clipboard, in every engine: a real Ctrl+C on the field's
        selected text puts this text on the clipboard, word for word (the page's own copy listener
        sets what is copied, as a page may), and a real Ctrl+V pastes it."""
        page = self.browser
        field = page.element("Edit3")
        page.script("document.addEventListener('copy', event => {"
                    " event.clipboardData.setData('text/plain', arguments[0]); event.preventDefault(); },"
                    " {once: true, capture: true});", text)
        field.send_keys(Keys.CONTROL, "c")
        field.send_keys(Keys.CONTROL, "v")

    def keys_undo(self):
        """Whether Ctrl+Z, as this engine's driver presses it, undoes typing at all. Under
        WebKitGTK's driver it undoes nothing, typed text included, so there the undo of a paste
        cannot be checked."""
        page = self.browser
        self.open_task()
        page.type_answer("5")
        page.element("Edit3").send_keys("8")
        page.element("Edit3").send_keys(Keys.CONTROL, "z")
        return page.text("Edit3") != "58"

    def open_task(self):
        """A task open for an answer, whose answer is not the "0" that the check puts in place of
        what is not a number."""
        page = self.browser
        while True:
            if page.visible("Button1"):
                page.new_task()
            answer = page.expected_answer()
            if answer != 0:
                return answer
            page.type_answer("0")
            page.click("Button2")

    def test_every_paste_of_the_table(self):
        page = self.browser.open()
        keys_undo = self.keys_undo()
        if not keys_undo:
            with self.subTest("the undo of a paste"):
                self.skipTest("Ctrl+Z as %s's driver presses it undoes no typing" % self.browser.name)
        for paste in PASTES:
            with self.subTest(paste.name):
                answer = self.open_task()
                pasted, held, checked = (filled(text, answer) for text in (paste.pasted, paste.held, paste.checked))
                page.type_answer("5")
                page.element("Edit3").send_keys(Keys.CONTROL, "a")
                self.paste(pasted)
                self.assertEqual(page.text("Edit3"), held)
                if paste.pasted == "{answer}\n36" and keys_undo:
                    # The first line goes in as typed text does: undone in one step.
                    page.element("Edit3").send_keys(Keys.CONTROL, "z")
                    self.assertEqual(page.text("Edit3"), "5")
                    page.element("Edit3").send_keys(Keys.CONTROL, "a")
                    self.paste(pasted)
                    self.assertEqual(page.text("Edit3"), held)
                if paste.pasted == "{answer}\n":
                    page.screenshot("pasted-line.png")
                page.click("Button2")
                self.assertEqual(page.text("Edit3"), checked)
                self.assertEqual(page.visible("Button1"), paste.right)
                self.assertEqual(page.visible("Label3"), not paste.right)
        self.assertEqual(page.console_errors(), [])


if __name__ == "__main__":
    page_session.main()
