# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in a real browser, driven as a pupil would drive it: clicks and keys. What the page
shows is read from its elements by their layout names. The engine is Chromium, Firefox or WebKit
(engines.py), named by --browser or else by KOLMIRA_BROWSER; the test command runs each test once
in each."""

import argparse
import functools
import http.server
import os
import pathlib
import shutil
import sys
import threading
import time
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import engines

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "common"))
import reference_tasks  # noqa: E402
from program_facts import PICTURES  # noqa: E402

OPTIONS = None
# How long a test waits for what the page does at once: ample for a machine busy with other tests,
# since a wait ends as soon as its condition holds.
WAIT = 60


def parse_options():
    """The test's options, taken before unittest sees the command line."""
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the folder of the built page")
    parser.add_argument("--artifacts", required=True, help="where screenshots go")
    parser.add_argument("--origin", choices=["file", "http"], default="file")
    parser.add_argument("--pictures", help="the committed pictures and their renditions")
    parser.add_argument("--axe", help="axe.min.js of axe-core")
    parser.add_argument("--version", help="the build's version, which the page's addresses carry")
    parser.add_argument("--browser", choices=engines.NAMES, default=os.environ.get("KOLMIRA_BROWSER", "chromium"),
                        help="the engine the page is tested in")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    parser.add_argument("--firefox", default="/usr/bin/firefox-esr")
    parser.add_argument("--webkitdriver", default="/usr/bin/WebKitWebDriver")
    parser.add_argument("--minibrowser", default=engines.find_minibrowser())
    OPTIONS, rest = parser.parse_known_args()
    os.makedirs(OPTIONS.artifacts, exist_ok=True)
    return [sys.argv[0]] + rest


class FolderServer:
    """A local web server of the page's folder alone, on a free port."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """One browser of the test's engine with a profile of its own, at a device scale factor, with
    the page's own scripts on or off. An engine that cannot give the page the scale factor raises
    engines.Unsupported, saying why."""

    def __init__(self, scale=1, origin=None, window_size="1000,800", scripts=True):
        self.engine = engines.start(OPTIONS.browser, OPTIONS, scale=scale, size=window_size, scripts=scripts)
        self.driver = self.engine.driver
        self.server = None
        self.extra_servers = []
        try:
            page = self.engine.prepare_folder(OPTIONS.page, copy=True)
            self.page_folder = page
            origin = origin or OPTIONS.origin
            if origin == "http":
                self.server = FolderServer(page)
                self.folder_url = self.server.url
            else:
                self.folder_url = pathlib.Path(page).resolve().as_uri() + "/"
        except BaseException:
            self.close()
            raise

    @property
    def name(self):
        """The engine's name: chromium, firefox or webkit."""
        return self.engine.name

    def close(self):
        try:
            self.engine.close()
        finally:
            for server in [self.server] + self.extra_servers:
                if server:
                    server.close()

    def open(self, page="Kolmira.html", folder_url=None):
        """Loads the page afresh and waits until its program has taken the window over; what the
        browser logged before is dropped."""
        self.engine.forget_logs()
        self.driver.get((folder_url or self.folder_url) + urllib.parse.quote(page))
        self.wait_for(self.ready, "the program did not take the window over")
        return self

    def ready(self):
        return self.script("return performance.getEntriesByName('kolmira-ready').length > 0"
                           " && document.querySelector('main.window:not([hidden])') !== null")

    def folder_with_page(self, folder, change):
        """A copy of the page's folder in `folder` with its Kolmira.html changed by `change`, and
        the address of that folder as this browser opens pages."""
        shutil.copytree(OPTIONS.page, folder, dirs_exist_ok=True)
        page = pathlib.Path(folder) / "Kolmira.html"
        text = page.read_text(encoding="utf-8")
        changed = change(text)
        assert changed != text, "the page was not changed"
        page.write_text(changed, encoding="utf-8")
        self.engine.prepare_folder(folder, copy=False)
        if self.server:
            self.extra_servers.append(FolderServer(folder))
            return self.extra_servers[-1].url
        return pathlib.Path(folder).resolve().as_uri() + "/"

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def inspect(self, expression):
        """The value of a JavaScript expression, also in a browser started without the page's scripts."""
        return self.engine.inspect(expression)

    def add_start_script(self, source):
        """A script that runs in each page opened from now on, before anything of the page's own;
        what it returns takes it away again (remove_start_script)."""
        return self.engine.add_start_script(source)

    def remove_start_script(self, script):
        """Pages opened from now on run the start script no more."""
        self.engine.remove_start_script(script)

    def refresh(self):
        """Loads the open page again, as the pupil's F5 does; it waits for nothing of the program."""
        self.engine.refresh()

    def emulate_phone(self):
        """The browser as a phone's, at its size and scale factor: a touch screen, the layout
        viewport the page's viewport rule asks for; engines.Unsupported where the engine cannot."""
        self.engine.emulate_phone()

    def pinch(self, x, y, factor):
        """Zooms the page in with two fingers at (x, y); engines.Unsupported where the engine cannot."""
        self.engine.pinch(x, y, factor)

    def set_scale(self, scale):
        """Changes the device scale factor while the page is open, as when the window moves to a
        denser screen; engines.Unsupported where the engine cannot."""
        self.engine.set_scale(scale)

    def wait_for(self, condition, what, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        raise AssertionError(what)

    # What the window shows.
    def element(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, '[data-name="%s"]' % name)

    def visible(self, name):
        return self.script("return !arguments[0].hidden && arguments[0].getClientRects().length > 0",
                           self.element(name))

    def text(self, name):
        return self.element(name).get_property("value")

    def focused(self):
        """The layout name of the control that holds the focus; None when no control does."""
        return self.script("const e = document.activeElement; return e && e.dataset ? e.dataset.name || null : null")

    def announced(self):
        return self.script("return document.querySelector('main [aria-live]').textContent")

    def shown_picture(self):
        return [name for name in PICTURES if self.visible(name)]

    def task(self):
        """The reference task whose picture shows, read from the picture's written form."""
        written = self.script(
            "const img = document.querySelector('[data-name^=Image]:not([hidden]) img');"
            "return img.getAttribute('aria-braillelabel')")
        formula = written.split("hodnotu výrazu ", 1)[1].rsplit(" .", 1)[0]
        return next(task for task in reference_tasks.TASKS if task.formula == formula)

    def expected_answer(self):
        return self.task().value(int(self.text("Edit1")), int(self.text("Edit2")))

    # What the pupil does.
    def click(self, name):
        self.element(name).click()

    def keys(self, *keys):
        """Keys pressed wherever the focus is, or on the page when no control holds it."""
        self.engine.keys(*keys)

    def shift_tab(self):
        self.engine.shift_tab()

    def click_at(self, x, y):
        """A click where the pupil sees (x, y) of the viewport, in CSS pixels."""
        self.engine.click_at(x, y)

    def type_answer(self, text):
        field = self.element("Edit3")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def new_task(self):
        self.click("Button1")
        self.wait_for(lambda: self.visible("Button2"), "no task was drawn")

    # The error box.
    def error_box(self):
        """The open error box's title, text and focused element, or None when none is open; a box
        on its way in or out is waited for until it is shown, or gone with the focus back."""
        self.wait_for(lambda: self.script("return !document.querySelector('dialog[data-settling]')"),
                      "the error box never settled")
        return self.script(
            "const d = document.querySelector('dialog');"
            "if (!d || !d.open) return null;"
            "return {title: d.querySelector('h2').textContent, text: d.querySelector('p').textContent,"
            " modal: d.matches(':modal'), focusInside: d.contains(document.activeElement),"
            " buttons: [...d.querySelectorAll('button')].map(b => b.textContent)}")

    def screenshot(self, name):
        path = os.path.join(OPTIONS.artifacts, name)
        self.driver.save_screenshot(path)
        return path

    # What the page did besides.
    def requests(self):
        """Every address the page asked for since it was opened. The browser's own pages, such as
        the new tab it opened with, are not the page's."""
        return self.engine.requests()

    def console_errors(self):
        """The errors the page logged since it was opened, each a dict with its "message"."""
        return self.engine.console_errors()


def main():
    unittest.main(argv=parse_options(), verbosity=2)
