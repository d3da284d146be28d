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
        cls.real_clipboard = hasattr(cls.browser.driver, "execute_cdp_cmd")
        if cls.real_clipboard:
            cls.browser.driver.execute_cdp_cmd("Browser.grantPermissions",
                                               {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    def paste(self, text):
        page = self.browser
        field = page.element("Edit3")
        if not self.real_clipboard:
            page.script("const data = new DataTransfer(); data.setData('text/plain', arguments[1]);"
                        "arguments[0].dispatchEvent(new ClipboardEvent('paste',"
                        " {clipboardData: data, bubbles: true, cancelable: true}));", field, text)
            return
        written = page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done('written'), error => done(String(error)))",
            text)
        self.assertEqual(written, "written")
        field.send_keys(Keys.CONTROL, "v")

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
        for paste in PASTES:
            with self.subTest(paste.name):
                if not self.real_clipboard and paste.pasted == paste.held:
                    continue  # a dispatched paste inserts nothing of itself
                answer = self.open_task()
                pasted, held, checked = (filled(text, answer) for text in (paste.pasted, paste.held, paste.checked))
                page.type_answer("5")
                page.element("Edit3").send_keys(Keys.CONTROL, "a")
                self.paste(pasted)
                self.assertEqual(page.text("Edit3"), held)
                if paste.pasted == "{answer}\n36":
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
