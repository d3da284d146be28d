# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in the real, headless Chromium, driven through chromedriver as a pupil would drive it:
clicks and keys. What the page shows is read from its elements by their layout names."""

import argparse
import functools
import http.server
import json
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "common"))
import reference_tasks  # noqa: E402

OPTIONS = None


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
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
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
    """One Chromium with a profile of its own, at a device scale factor."""

    def __init__(self, scale=1, origin=None, window_size="1000,800"):
        self.profile = tempfile.mkdtemp(prefix="kolmira-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = OPTIONS.chromium
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.profile,
                         "--window-size=" + window_size, "--force-device-scale-factor=%g" % scale, "--lang=sk"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(OPTIONS.chromedriver), options=options)
        self.server = None
        self.extra_servers = []
        origin = origin or OPTIONS.origin
        if origin == "http":
            self.server = FolderServer(OPTIONS.page)
            self.folder_url = self.server.url
        else:
            self.folder_url = pathlib.Path(OPTIONS.page).resolve().as_uri() + "/"

    def close(self):
        self.driver.quit()
        for server in [self.server] + self.extra_servers:
            if server:
                server.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, page="Kolmira.html", folder_url=None):
        """Loads the page afresh and waits until its program has taken the window over; what the
        browser logged before is dropped."""
        self.driver.get_log("performance")
        self.driver.get_log("browser")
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
        if self.server:
            self.extra_servers.append(FolderServer(folder))
            return self.extra_servers[-1].url
        return pathlib.Path(folder).resolve().as_uri() + "/"

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def wait_for(self, condition, what, seconds=10):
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
        shown = [n for n in ("Image1", "Image2", "Image3", "Image4", "Image5") if self.visible(n)]
        return shown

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
        ActionChains(self.driver).send_keys(*keys).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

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
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            document = message["params"].get("documentURL", "")
            if document.startswith("chrome://") or document.startswith("about:"):
                continue
            urls.append(message["params"]["request"]["url"])
        return urls

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def main():
    unittest.main(argv=parse_options(), verbosity=2)
