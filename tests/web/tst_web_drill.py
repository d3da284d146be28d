#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill in the page, as a pupil does it with the mouse and the keyboard: tasks solved with the
operands read from the page, wrong answers, answers that are no number, the error box, the
keyboard rules; that the page keeps to its folder, logs no error and stores nothing; and that the
window comes with the page, before its program, which then takes it over."""

import os
import pathlib
import re
import shutil
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

import engines
import page_session
from bad_answers import END_TO_END
from page_session import Browser
from program_facts import CONTROLS

RETRY = "Nesprávne, skúste znovu."


class DrillTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.page = self.browser.open()

    def assertTaskOpen(self, retry_shown):
        page = self.page
        self.assertFalse(page.visible("Button1"))
        self.assertTrue(page.visible("Button2"))
        self.assertEqual(page.visible("Label3"), retry_shown)

    def assertSolved(self):
        page = self.page
        self.assertTrue(page.visible("Button1"))
        self.assertFalse(page.visible("Button2"))
        self.assertFalse(page.visible("Label3"))
        self.assertEqual(page.announced(), "Správne. Pokračujte tlačidlom Ďalšiu úlohu.")

    def test_initial_window(self):
        page = self.page
        self.assertEqual(page.driver.title, "Kolmira")
        self.assertEqual(page.focused(), "Button1")
        shown = {name for name in CONTROLS if page.visible(name)}
        self.assertEqual(shown, {"Label1", "Label2", "Label4", "Button1", "Edit1", "Edit2", "Edit3"})
        self.assertEqual([page.text(name) for name in ("Edit1", "Edit2", "Edit3")], ["", "", ""])
        # The window at its stored size, its controls at their stored places, in CSS pixels.
        boxes = page.script(
            "const w = document.querySelector('main').getBoundingClientRect();"
            "const box = e => { const r = e.getBoundingClientRect();"
            " return [r.left - w.left, r.top - w.top, r.width, r.height]; };"
            "return {window: [w.width, w.height], Button1: box(arguments[0]), Edit3: box(arguments[1]),"
            " Label4: box(arguments[2])}",
            page.element("Button1"), page.element("Edit3"), page.element("Label4"))
        self.assertEqual(boxes["window"], [696, 415])
        self.assertEqual(boxes["Button1"], [224, 288, 273, 57])
        self.assertEqual(boxes["Edit3"], [400, 152, 49, 28])
        self.assertEqual(boxes["Label4"][:2], [184, 360])
        faces = page.script(
            "return [...arguments].map(e => getComputedStyle(e).fontFamily + ' ' + getComputedStyle(e).fontSize)",
            page.element("Button1"), page.element("Edit3"), page.element("Label3"))
        self.assertEqual(faces, ['"Kolmira Serif" 16px', '"Kolmira Sans" 16px', '"Kolmira Serif" 19px'])
        # The face is fetched once the page first draws with it: on a busy machine, a while later.
        # document.fonts.check stays false while any face of the family is unloaded (seen in Firefox
        # on a busy machine): the regular one loaded is the face.
        page.wait_for(lambda: page.script(
            "return [...document.fonts].some(f => f.family.replace(/\"/g, '') === 'Kolmira Serif'"
            " && f.weight === 'normal' && f.status === 'loaded')"), "the page's serif face did not load")
        # Each face declared once: a second rule of the same face would have it loaded again, late.
        declared = page.script("return [...document.fonts].map(f => f.family.replace(/\"/g, '') + ' '"
                               " + ({normal: '400', bold: '700'}[f.weight] || f.weight))")
        self.assertEqual(sorted(declared), ["Kolmira Sans 400", "Kolmira Serif 400", "Kolmira Serif 700"])
        page.screenshot("web-start.png")

    def test_ten_tasks_solved(self):
        page = self.page
        for number in range(10):
            with self.subTest(task=number + 1):
                by_keyboard = number % 2 == 1
                if by_keyboard:
                    # No control holds the focus after a right answer: Tab goes to the first one.
                    page.keys(Keys.TAB)
                    self.assertEqual(page.focused(), "Button1")
                    page.keys(Keys.ENTER)
                    self.assertIsNone(page.focused())
                else:
                    page.click("Button1")
                self.assertTaskOpen(retry_shown=False)
                self.assertEqual(len(page.shown_picture()), 1)
                self.assertEqual(page.text("Edit3"), "")
                task = page.task()
                a, b = int(page.text("Edit1")), int(page.text("Edit2"))
                self.assertTrue(-10 <= a <= 19 and -10 <= b <= 19)
                self.assertIn("podľa výrazu " + task.spoken_formula + ",", page.announced())
                answer = str(task.value(a, b))
                if by_keyboard:
                    page.keys(Keys.TAB, Keys.TAB, Keys.TAB)
                    self.assertEqual(page.focused(), "Edit3")
                    page.keys(answer, Keys.TAB)
                    self.assertEqual(page.focused(), "Button2")
                    page.keys(Keys.SPACE)
                    # The button hid itself: no control holds the focus; Tab goes to the first one.
                    self.assertIsNone(page.focused())
                else:
                    page.type_answer(answer)
                    page.click("Button2")
                self.assertSolved()
                self.assertEqual(page.text("Edit3"), answer)

    def test_wrong_and_repeated_wrong_answer(self):
        page = self.page
        page.new_task()
        picture, operands = page.shown_picture(), (page.text("Edit1"), page.text("Edit2"))
        wrong = str(page.expected_answer() + 1)
        page.type_answer(wrong)
        page.click("Button2")
        self.assertTaskOpen(retry_shown=True)
        first = page.announced()
        self.assertEqual(first.strip(), RETRY)
        page.screenshot("web-retry.png")
        page.click("Button2")
        self.assertTaskOpen(retry_shown=True)
        # Announced again: the live region changed, and still says the same words.
        self.assertNotEqual(page.announced(), first)
        self.assertEqual(page.announced().strip(), RETRY)
        self.assertEqual(page.text("Edit3"), wrong)
        self.assertEqual((page.shown_picture(), (page.text("Edit1"), page.text("Edit2"))), (picture, operands))
        page.type_answer(str(page.expected_answer()))
        page.click("Button2")
        self.assertSolved()

    def test_answers_that_are_no_plain_number(self):
        # The shared table's rows for the real program: each typed into the task open, judged as
        # the number it is read as, or bringing the error box where it is none.
        page = self.page
        for row in END_TO_END:
            with self.subTest(answer=row.name):
                if not page.visible("Button2"):
                    page.new_task()
                retry_before = page.visible("Label3")
                page.type_answer(row.typed)
                self.assertEqual(page.text("Edit3"), row.typed)
                page.click("Button2")
                self.assertEqual(page.text("Edit3"), row.field_after)
                if row.judged is None:
                    box = page.error_box()
                    self.assertIsNotNone(box, "no error box")
                    self.assertEqual(box["text"], row.error + ".")
                    self.assertTrue(box["modal"])
                    page.keys(Keys.ENTER)
                    self.assertIsNone(page.error_box())
                    self.assertTaskOpen(retry_shown=retry_before)
                elif row.judged == page.expected_answer():
                    self.assertSolved()
                else:
                    self.assertTaskOpen(retry_shown=True)

    def test_error_box_for_a_lone_minus(self):
        # Each way of closing the box gives the focus back to the control that held it.
        for close in ["Enter", "Escape", "OK"]:
            with self.subTest(close=close):
                page = self.browser.open()
                page.new_task()
                page.type_answer("-")
                page.click("Button2")
                self.assertEqual(page.focused(), None)
                box = page.error_box()
                self.assertEqual(box, {"title": "Kolmira", "text": "'-' is not a valid integer value.", "modal": True,
                                       "focusInside": True, "buttons": ["OK"]})
                # The window behind the box takes no click.
                hit = page.script("const r = arguments[0].getBoundingClientRect();"
                                  "return document.elementFromPoint(r.left + 5, r.top + 5) === arguments[0]",
                                  page.element("Button2"))
                self.assertFalse(hit)
                # Tab and Shift+Tab keep the focus on OK, as on a desktop message box.
                page.keys(Keys.TAB)
                page.shift_tab()
                page.keys(Keys.TAB, Keys.TAB)
                self.assertEqual(page.error_box(), box)
                self.assertEqual(page.script("return document.activeElement.textContent"), "OK")
                if close == "Enter":
                    page.screenshot("web-error-box.png")
                    page.keys(Keys.ENTER)
                elif close == "Escape":
                    page.keys(Keys.ESCAPE)
                else:
                    page.script("document.querySelector('dialog button').click()")
                self.assertIsNone(page.error_box())
                self.assertEqual(page.focused(), "Button2")
                self.assertTaskOpen(retry_shown=False)
                self.assertEqual(page.text("Edit3"), "-")

    def test_keys_that_press_the_first_button(self):
        for key in [Keys.RETURN, Keys.ENTER, Keys.SPACE]:  # Enter, keypad Enter, Space
            with self.subTest(key=repr(key)):
                page = self.browser.open()
                self.assertEqual(page.focused(), "Button1")
                page.keys(key)
                self.assertTaskOpen(retry_shown=False)
                self.assertIsNone(page.focused())

    def test_tab_order_and_keys_that_do_nothing(self):
        page = self.page
        page.keys(Keys.ENTER)
        order = []
        for _ in range(5):
            page.keys(Keys.TAB)
            order.append(page.focused())
        self.assertEqual(order, ["Edit1", "Edit2", "Edit3", "Button2", "Edit1"])
        # A field entered with the keyboard has its whole text selected.
        self.assertTrue(page.script("const e = document.activeElement;"
                                    "return e.selectionStart === 0 && e.selectionEnd === e.value.length"))
        page.shift_tab()
        self.assertEqual(page.focused(), "Button2")
        # The operands cannot be typed over.
        operand = page.text("Edit1")
        page.keys(Keys.TAB, "5")
        self.assertEqual((page.focused(), page.text("Edit1")), ("Edit1", operand))
        # Enter in the answer field checks nothing, even the right answer; Escape does nothing.
        page.keys(Keys.TAB, Keys.TAB, str(page.expected_answer()))
        self.assertEqual(page.focused(), "Edit3")
        for key in [Keys.RETURN, Keys.ENTER, Keys.ESCAPE]:
            page.keys(key)
            self.assertTaskOpen(retry_shown=False)
            self.assertEqual(page.text("Edit3"), str(page.expected_answer()))
            self.assertEqual(page.focused(), "Edit3")
        page.keys(Keys.TAB, Keys.RETURN)
        self.assertSolved()
        # The button hid itself; the next Tab goes to the first visible control.
        self.assertIsNone(page.focused())
        page.keys(Keys.TAB)
        self.assertEqual(page.focused(), "Button1")

    def test_page_keeps_to_its_folder_and_stores_nothing(self):
        page = self.page
        page.new_task()
        page.type_answer("-")
        page.click("Button2")
        self.assertIsNotNone(page.error_box())
        page.keys(Keys.ESCAPE)
        self.assertIsNone(page.error_box())
        page.type_answer(str(page.expected_answer()))
        page.click("Button2")
        self.assertSolved()
        with self.subTest(check="addresses"):
            try:
                requests = page.requests()
            except engines.Unsupported as reason:
                self.skipTest(str(reason))
            inside = [url[len(page.folder_url):] for url in requests if url.startswith(page.folder_url)]
            # Each file but the page and its start script in the folder of the build's version, so
            # that a new folder on a server is never mixed with files of the old one that a browser
            # keeps.
            files = "kolmira-%s/" % page_session.OPTIONS.version.replace("+", "-")
            loaded = set(inside)
            self.assertTrue({"Kolmira.html", "start.js", files + "kolmira.js", files + "stop.svg"} <= loaded, loaded)
            self.assertEqual([url for url in inside if url not in ("Kolmira.html", "start.js")
                              and not url.startswith(files)], [])
            outside = [url for url in requests if not url.startswith(page.folder_url) and not url.startswith("data:")]
            self.assertEqual(outside, [])
            resources = page.script("return performance.getEntriesByType('resource').map(e => e.name)")
            self.assertEqual([url for url in resources if not url.startswith(page.folder_url)], [])
        self.assertEqual(page.console_errors(), [])
        stored = page.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "indexedDB.databases().then(databases => done({cookie: document.cookie, local: localStorage.length,"
            " session: sessionStorage.length, databases: databases.length}))")
        self.assertEqual(stored, {"cookie": "", "local": 0, "session": 0, "databases": 0})

    def test_title_from_the_page_file_name(self):
        # The page file's name, cut at its first ".", the rest after the first letter in lower case.
        table = [("Kolmira.html", "Kolmira"), ("drill.v2.html", "drill"), ("DRILL.HTML", "Drill"),
                 ("ŽIAK.html", "Žiak")]
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(page_session.OPTIONS.page, folder, dirs_exist_ok=True)
            for name, _ in table[1:]:
                shutil.copy(os.path.join(folder, "Kolmira.html"), os.path.join(folder, name))
            server = page_session.FolderServer(folder) if page_session.OPTIONS.origin == "http" else None
            folder_url = server.url if server else pathlib.Path(folder).as_uri() + "/"
            try:
                for name, title in table:
                    with self.subTest(name=name):
                        self.assertEqual(self.browser.open(name, folder_url).driver.title, title)
            finally:
                if server:
                    server.close()


# Runs in the page before anything of its own: counts the windows that enter the document, marks
# the first (the page's own) and notes what the first frame that has a window laid out shows.
WATCH_WINDOWS = """
window.windowsAdded = 0;
new MutationObserver(records => {
  for (const record of records)
    for (const node of record.addedNodes)
      if (node.matches && node.matches("main.window")) {
        node.fromPage = window.windowsAdded === 0;
        window.windowsAdded += 1;
      }
}).observe(document, {childList: true, subtree: true});
const frame = () => {
  const shown = document.querySelector("main.window");
  if (!shown || shown.getBoundingClientRect().width === 0 || !shown.querySelector("button")) {
    requestAnimationFrame(frame);
    return;
  }
  window.firstFrame = {width: shown.getBoundingClientRect().width, caption: shown.querySelector("button").textContent,
                       programReady: performance.getEntriesByName("kolmira-ready").length > 0};
};
requestAnimationFrame(frame);
"""


class OpeningWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.browser.add_start_script(WATCH_WINDOWS)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def windows(self):
        page = self.browser
        return page.script("return {added: window.windowsAdded, count: document.querySelectorAll('main.window').length,"
                           " fromPage: document.querySelector('main.window').fromPage, first: window.firstFrame}")

    def test_first_frame_has_the_window_and_the_program_takes_it_over(self):
        page = self.browser.open()
        windows = self.windows()
        self.assertEqual(windows["first"], {"width": 696, "caption": "Ďalšiu úlohu", "programReady": False})
        self.assertEqual((windows["added"], windows["count"], windows["fromPage"]), (1, 1, True))
        page.new_task()
        self.assertEqual(page.console_errors(), [])

    def test_window_of_another_build_is_made_anew(self):
        # A page whose window another build wrote: the program puts its own in its place.
        def stale(text):
            text = re.sub(r'data-markup="[0-9a-f]+"', 'data-markup="00000000"', text)
            return text.replace(">Ďalšiu úlohu<", ">Stará úloha<")

        with tempfile.TemporaryDirectory() as folder:
            page = self.browser.open(folder_url=self.browser.folder_with_page(folder, stale))
            windows = self.windows()
            self.assertEqual(windows["first"]["caption"], "Stará úloha")
            self.assertEqual((windows["added"], windows["count"], windows["fromPage"]), (2, 1, False))
            self.assertEqual(page.element("Button1").text, "Ďalšiu úlohu")
            self.assertEqual(page.focused(), "Button1")
            page.new_task()
            page.type_answer(str(page.expected_answer()))
            page.click("Button2")
            self.assertTrue(page.visible("Button1"))
            self.assertEqual(page.console_errors(), [])

    def test_press_before_the_program_has_started(self):
        # The program held back until the test lets it start: the press made before arrives then.
        # The start script comes minified; the first script it adds to the page is held.
        def held(text):
            return text.replace('src="start.js"', 'src="start-held.js"')

        hold = ("(function () {\n"
                "    const append = Element.prototype.append;\n"
                "    Element.prototype.append = function (...nodes) {\n"
                "        if (!window.heldProgram && nodes.length === 1 && nodes[0].tagName === 'SCRIPT') {\n"
                "            window.heldProgram = nodes[0];\n"
                "            Element.prototype.append = append;\n"
                "            return;\n"
                "        }\n"
                "        return append.apply(this, nodes);\n"
                "    };\n"
                "})();\n")
        with tempfile.TemporaryDirectory() as folder:
            page = self.browser
            folder_url = page.folder_with_page(folder, held)
            start = pathlib.Path(folder) / "start.js"
            start.with_name("start-held.js").write_text(hold + start.read_text(encoding="utf-8"), encoding="utf-8")
            page.driver.get(folder_url + "Kolmira.html")
            page.wait_for(lambda: page.script("return !!window.heldProgram"), "the program was not held")
            page.click("Button1")
            self.assertFalse(page.ready())
            self.assertTrue(page.visible("Button1"))
            page.script("document.body.append(window.heldProgram)")
            page.wait_for(lambda: page.visible("Button2"), "the early press was lost")
            self.assertFalse(page.visible("Button1"))
            self.assertTrue(page.text("Edit1") and page.text("Edit2"))
            self.assertEqual(page.console_errors(), [])

    def test_without_scripts_only_the_request_for_them_shows(self):
        # A window whose program cannot run would be there and do nothing.
        try:
            page = Browser(scripts=False)
        except engines.Unsupported as reason:
            self.skipTest(str(reason))
        try:
            page.driver.get(page.folder_url + "Kolmira.html")
            shown = page.inspect("[getComputedStyle(document.querySelector('main.window')).display,"
                                 " document.body.innerText.trim()]")
        finally:
            page.close()
        self.assertEqual(shown, ["none", "Kolmira potrebuje JavaScript: zapnite ho v prehliadači."])


if __name__ == "__main__":
    page_session.main()
