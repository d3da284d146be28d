#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a school runs it: under a server's strict security policy and from file://, in a
browser that cannot run WebAssembly or cannot inflate the program itself, with the server gone
once the page has opened, while a teacher copies a new version over the old, on a phone and in a
narrow window, and under a page name too long for the error box's heading."""

import base64
import functools
import hashlib
import http.server
import os
import pathlib
import re
import shutil
import tempfile
import threading
import time
import unittest
import zlib

import engines
import page_session
from page_session import Browser

# What a careful school server sends: the page's own scripts, styles, faces and pictures, and
# WebAssembly; no string evaluation, no inline script or style.
STRICT = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
          "font-src 'self'")
# The same without WebAssembly: the browser refuses to compile it.
NO_WASM = "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self'; font-src 'self'"
TWO_WEEKS = 14 * 24 * 3600


class SchoolServer:
    """A static server of one folder, as a school's: files with their Last-Modified dates and no
    other caching headers (a browser keeps them by its own rule), and a policy header if given."""

    def __init__(self, folder, policy=None):
        handler = functools.partial(PolicyHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.policy = policy
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.closed = False

    def close(self):
        if not self.closed:
            self.closed = True
            self.server.shutdown()
            self.server.server_close()


class PolicyHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".js": "text/javascript",
                      ".woff2": "font/woff2", ".wasm": "application/wasm"}

    def end_headers(self):
        if self.server.policy:
            self.send_header("Content-Security-Policy", self.server.policy)
        super().end_headers()

    def log_message(self, *args):
        pass


def solve(test, page, tasks):
    for number in range(tasks):
        with test.subTest(task=number + 1):
            page.new_task()
            page.type_answer(str(page.expected_answer()))
            page.click("Button2")
            test.assertTrue(page.visible("Button1"))
            test.assertFalse(page.visible("Label3"))


def failure_text(page):
    """What the page says in the window's place, once it says it; None while the window shows."""
    return page.script("const note = document.querySelector('.start-failure');"
                       "const window_ = document.querySelector('main.window');"
                       "return note && note.getClientRects().length && getComputedStyle(window_).display === 'none'"
                       " ? note.textContent : null")


def build_folder(page_folder):
    return next(pathlib.Path(page_folder).glob("kolmira-*/kolmira.js")).parent.name


class StrictPolicyTest(unittest.TestCase):
    def setUp(self):
        self.browser = Browser(origin="file")

    def tearDown(self):
        self.browser.close()

    def test_ten_tasks_under_a_strict_policy(self):
        server = SchoolServer(self.browser.page_folder, STRICT)
        try:
            for where, url in [("served", server.url), ("file://", self.browser.folder_url)]:
                with self.subTest(where=where):
                    page = self.browser.open(folder_url=url)
                    self.assertTrue(page.visible("Button1"))
                    solve(self, page, 10)
                    # The error box, its icon and the retry message's face as well.
                    page.new_task()
                    page.type_answer("-")
                    page.click("Button2")
                    self.assertIsNotNone(page.error_box())
                    page.wait_for(lambda: page.script("return document.querySelector('dialog img').naturalWidth > 0"),
                                  "the error box shows no icon")
                    page.keys("\ue007")
                    # A policy without the digest of the page's styles refuses them, and says so;
                    # the page's stylesheet lays the window out instead.
                    errors = [entry["message"] for entry in page.console_errors()
                              if not (where == "served" and self.refuses_the_styles(entry["message"]))]
                    self.assertEqual(errors, [])
        finally:
            server.close()

    @staticmethod
    def refuses_the_styles(message):
        """Whether a console message is the refusal of the page's own <style>, its one inline
        element: named by its digest in Chromium and Firefox; WebKit names no digest, only an inline
        style element refused, and the element's error event that follows."""
        page = (pathlib.Path(page_session.OPTIONS.page) / "Kolmira.html").read_text(encoding="utf-8")
        digest = re.search(r"'sha256-([^']+)'", page).group(1)
        return digest in message or message in ["refused by the security policy: style-src-elem inline",
                                                "failed to load <style>"]

    def test_the_page_declares_the_policy_itself(self):
        page = (pathlib.Path(page_session.OPTIONS.page) / "Kolmira.html").read_text(encoding="utf-8")
        policy = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">', page).group(1)
        directives = {part.split()[0]: part.split()[1:] for part in policy.split("; ")}
        self.assertEqual(directives["script-src"], ["'self'", "'wasm-unsafe-eval'"])
        self.assertEqual(directives["default-src"], ["'self'"])
        self.assertEqual([source for source in directives["style-src"] if not source.startswith("'sha256-")],
                         ["'self'"])
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotIn("style=", page)
        self.assertEqual(re.findall(r"<script>", page), [])


class StartFailureTest(unittest.TestCase):
    """Where the program cannot run, the pupil reads why in the window's place."""

    def setUp(self):
        self.browser = Browser(origin="file")

    def tearDown(self):
        self.browser.close()

    def open_failing(self, url):
        page = self.browser
        page.driver.get(url + "Kolmira.html")
        page.wait_for(lambda: failure_text(page) is not None, "the page said nothing")
        return failure_text(page)

    def test_no_webassembly(self):
        breaks = [("WebAssembly removed", "delete window.WebAssembly;"),
                  ("compilation refused", "WebAssembly.Module = function () {"
                   " throw new WebAssembly.CompileError('Wasm code generation disallowed by embedder'); };"
                   " WebAssembly.instantiate = function () { return Promise.reject(new WebAssembly.CompileError('no')); };")]
        for name, code in breaks:
            with self.subTest(name):
                script = self.browser.add_start_script(code)
                try:
                    text = self.open_failing(self.browser.folder_url)
                finally:
                    self.browser.remove_start_script(script)
                self.assertIn("nevie spustiť Kolmiru", text)
                self.assertIn("WebAssembly", text)
                self.assertFalse(self.browser.ready())
        # A server's policy that allows scripts but not WebAssembly: the browser's own refusal.
        server = SchoolServer(self.browser.page_folder, NO_WASM)
        try:
            with self.subTest("a policy without WebAssembly"):
                self.assertIn("nevie spustiť Kolmiru", self.open_failing(server.url))
        finally:
            server.close()

    def test_program_that_fails_to_start(self):
        def broken(text):
            return text.replace(build_folder(page_session.OPTIONS.page) + "/kolmira.js", "broken.js")

        with tempfile.TemporaryDirectory() as folder:
            url = self.browser.folder_with_page(folder, broken)
            pathlib.Path(folder, "broken.js").write_text("throw new Error('the program broke');\n")
            self.assertIn("nespustila", self.open_failing(url))


class OlderBrowserTest(unittest.TestCase):
    """A browser that cannot inflate the program's raw deflate itself (Safari before 16.4, as on
    the school iPads kept on iPadOS 15; Firefox before 113; Chromium before 103, which knows the
    stream but not the format) runs the drill with the page's own decoder beside the program."""

    def test_drill_without_the_browser_s_decompression(self):
        browser = Browser(origin="file")
        try:
            breaks = [("no DecompressionStream", "delete window.DecompressionStream;"),
                      ("no raw deflate", "window.DecompressionStream = function (format) {"
                       " throw new TypeError('Unsupported compression format: ' + format); };")]
            for name, code in breaks:
                with self.subTest(name):
                    script = browser.add_start_script(code)
                    try:
                        page = browser.open()
                        self.assertFalse(page.script("try { new DecompressionStream('deflate-raw'); return true; }"
                                                     " catch (error) { return false; }"))
                        solve(self, page, 2)
                        self.assertEqual(page.console_errors(), [])
                    finally:
                        browser.remove_start_script(script)
        finally:
            browser.close()


class VanishedServerTest(unittest.TestCase):
    def test_every_picture_shows_with_the_server_gone(self):
        browser = Browser(origin="file")
        server = SchoolServer(browser.page_folder)
        try:
            page = browser.open(folder_url=server.url)
            # The page fetches every picture, and the error box's icon, as its program starts.
            page.wait_for(lambda: page.script(
                "return [...document.querySelectorAll('[data-name^=Image] img')].every(i => i.complete && i.naturalWidth)"
                " && performance.getEntriesByType('resource').some(e => e.name.endsWith('/stop.svg'))"),
                "the page did not fetch its pictures as it opened")
            server.close()
            shown = set()
            for _ in range(200):
                page.new_task()
                name = page.shown_picture()[0]
                image = page.element(name).find_element("css selector", "img")
                self.assertTrue(page.script("return arguments[0].complete && arguments[0].naturalWidth > 0", image),
                                "%s shows no picture" % name)
                shown.add(name)
                if len(shown) == 5:
                    break
                page.type_answer(str(page.expected_answer()))
                page.click("Button2")
            self.assertEqual(len(shown), 5, shown)
            # The error box and its icon as well.
            page.type_answer("-")
            page.click("Button2")
            self.assertIsNotNone(page.error_box())
            page.wait_for(lambda: page.script("const i = document.querySelector('dialog img');"
                                              " return i.complete && i.naturalWidth > 0"), "the error box shows no icon")
        finally:
            server.close()
            browser.close()


class UpdateTest(unittest.TestCase):
    """A teacher copies a new version over the old one on the server while a pupil works: the page
    first, then the folder of its files."""

    @staticmethod
    def older_build(source, target, files, older):
        """The built page as another build of it: its files' folder named `older` and the program
        asking for its files there, as a build of another version does."""
        shutil.copytree(source, target)
        (target / files).rename(target / older)
        script = target / older / "kolmira.js"
        text = script.read_text(encoding="utf-8")
        encoded = re.search(r'"([A-Za-z0-9+/=]{1000,})"', text).group(1)
        # The program as the script carries it: raw deflate, in base64.
        program = zlib.decompress(base64.b64decode(encoded), -15)
        assert files.encode() in program
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        program = packer.compress(program.replace(files.encode(), older.encode())) + packer.flush()
        script.write_text(text.replace(encoded, base64.b64encode(program).decode()), encoding="utf-8")
        page = target / "Kolmira.html"
        text = page.read_text(encoding="utf-8").replace(files, older)
        styles = re.search(r"<style>(.*?)</style>", text, re.S).group(1)
        digest = base64.b64encode(hashlib.sha256(styles.encode()).digest()).decode()
        page.write_text(re.sub(r"'sha256-[^']+'", "'sha256-%s'" % digest, text), encoding="utf-8")

    @staticmethod
    def age(folder, seconds):
        stamp = time.time() - seconds
        for path in [folder, *folder.rglob("*")]:
            os.utime(path, (stamp, stamp))

    def shown_build(self, page):
        return page.script("return document.querySelector('[data-name=Image1] img').currentSrc.split('/').slice(-3)[0]")

    def test_half_copied_folder_runs_no_mix_and_then_the_new_program(self):
        files = build_folder(page_session.OPTIONS.page)
        older = files[:-1] + ("0" if files[-1] != "0" else "1")
        with tempfile.TemporaryDirectory() as work:
            browser = Browser(origin="file")
            server = None
            try:
                # The page as this engine opens pages, its watch in them where it needs one.
                source = pathlib.Path(browser.page_folder)
                served = pathlib.Path(work) / "kolmira"
                self.older_build(source, served, files, older)
                # The old version has been on the server for two weeks.
                self.age(served, TWO_WEEKS)
                server = SchoolServer(served)
                page = browser.open(folder_url=server.url)
                self.assertEqual(self.shown_build(page), older)
                solve(self, page, 1)
                # The new page is there, its folder of files not yet.
                for name in ["Kolmira.html", "start.js"]:
                    shutil.copy(source / name, served / name)
                page.refresh()
                page.wait_for(lambda: failure_text(page) is not None, "the half-copied page said nothing")
                self.assertIn("chýbajú jej súbory", failure_text(page))
                self.assertFalse(page.ready())
                # The copy completes; the page takes the new program by itself.
                shutil.copytree(source / files, served / files)
                page.wait_for(page.ready, "the page did not start the new program")
                self.assertIsNone(failure_text(page))
                self.assertEqual(self.shown_build(page), files)
                solve(self, page, 1)
                # The old folder goes; a new visit and a reload run the new program.
                shutil.rmtree(served / older)
                for visit in [lambda: page.open(folder_url=server.url), page.refresh]:
                    visit()
                    page.wait_for(page.ready, "the new program did not start")
                    self.assertEqual(self.shown_build(page), files)
                self.assertEqual([url for url in page.requests() if older in url], [])
            finally:
                if server:
                    server.close()
                browser.close()


def tap(page, name):
    """A press where the control is drawn in a zoomed window: WebKit gives the places of a zoomed
    window's controls in the window's own, unzoomed pixels, where its driver then finds no place
    to click them."""
    x, y = page.script(
        "const m = document.querySelector('main'), w = m.getBoundingClientRect();"
        "const own = w.width / (m.offsetWidth * (parseFloat(m.style.zoom) || 1));"
        "const r = arguments[0].getBoundingClientRect();"
        "return [(r.left + r.width / 2) / own, (r.top + r.height / 2) / own]", page.element(name))
    page.click_at(x, y)


class NarrowViewportTest(unittest.TestCase):
    """A phone, and a desktop window narrower than the page's window: the window is made smaller
    to fit the width, opens whole, and the pictures take the rendition for the density it is
    drawn at."""

    def test_window_fits_the_width(self):
        # Viewport width and height, density, phone or not; the rendition the pictures take.
        table = [(390, 844, 3, True, "@1.5x"), (360, 740, 2, True, ""), (500, 700, 1, False, "")]
        for width, height, density, mobile, rendition in table:
            with self.subTest(width=width, density=density, mobile=mobile):
                try:
                    browser = Browser(origin="file", scale=density, window_size="%d,%d" % (width, height))
                except engines.Unsupported as reason:
                    self.skipTest(str(reason))
                try:
                    # Where the engine cannot be a phone's browser, a window of the phone's size and
                    # density: the fit is the same; only the pinch needs the touch screen.
                    phone = None
                    if mobile:
                        try:
                            browser.emulate_phone()
                        except engines.Unsupported as reason:
                            phone = str(reason)
                    page = browser.open()
                    # In viewport pixels: WebKit gives a zoomed element's rectangle in its own,
                    # unzoomed pixels, the others in the viewport's (its width over the drawn width).
                    view = page.script(
                        "const m = document.querySelector('main'), w = m.getBoundingClientRect();"
                        "const zoom = parseFloat(m.style.zoom), own = w.width / (m.offsetWidth * zoom);"
                        "return {left: w.left / own, right: w.right / own, room: document.documentElement.clientWidth,"
                        " wide: document.documentElement.scrollWidth, scrollX: scrollX, zoom: zoom}")
                    self.assertEqual(view["scrollX"], 0)
                    self.assertGreaterEqual(view["left"], 0)
                    self.assertLessEqual(view["right"], view["room"] + 0.5)
                    # Nothing beyond the viewport's right edge, as a window left unzoomed would be.
                    self.assertLessEqual(view["wide"], view["room"])
                    self.assertAlmostEqual(view["zoom"], view["room"] / 696, places=3)
                    tap(page, "Button1")
                    page.wait_for(lambda: page.visible("Button2"), "no task was drawn")
                    number = page.shown_picture()[0][len("Image"):]
                    image = page.element("Image" + number).find_element("css selector", "img")
                    page.wait_for(lambda: page.script("return arguments[0].complete", image), "no picture")
                    with self.subTest("rendition"):
                        # The rendition is the one for this viewport's width.
                        if view["room"] != width:
                            self.skipTest("the browser's window is no narrower than %d CSS pixels (MiniBrowser's "
                                          "tool bar), not %d" % (view["room"], width))
                        shown = page.script("return arguments[0].currentSrc", image)
                        self.assertTrue(shown.endswith("/task%s%s.png" % (number, rendition)), shown)
                    tap(page, "Edit3")
                    page.keys(str(page.expected_answer()))
                    tap(page, "Button2")
                    self.assertTrue(page.visible("Button1"))
                    self.assertEqual(page.script("return scrollX"), 0)
                    if mobile:
                        page.screenshot("web-phone-%dx%d.png" % (width, height))
                        # The pupil may still zoom in with two fingers.
                        with self.subTest("pinch"):
                            if phone:
                                self.skipTest(phone)
                            page.pinch(width / 2, height / 3, 2)
                            self.assertGreater(page.script("return visualViewport.scale"), 1.5)
                finally:
                    browser.close()


class ErrorBoxTest(unittest.TestCase):
    def test_a_very_long_answer_shows_whole_in_the_box(self):
        # The box lays out a long message in pieces; it reads, and copies, as the one message.
        browser = Browser(origin="file")
        try:
            page = browser.open()
            page.new_task()
            digits = "12345678" * 25000
            page.script("const f = arguments[0]; f.value = arguments[1]; f.setSelectionRange(3, 10);"
                        " f.dispatchEvent(new InputEvent('input', {bubbles: true}))", page.element("Edit3"), digits)
            page.click("Button2")
            box = page.error_box()
            self.assertEqual(box["text"], "'%s' is not a valid integer value." % digits)
            self.assertTrue(box["modal"])
            page.screenshot("web-long-answer-error-box.png")
            shown = page.script(
                "const d = document.querySelector('dialog'), p = d.querySelector('p'), r = d.getBoundingClientRect();"
                "return {inView: r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth,"
                " scrolls: p.scrollHeight > p.clientHeight, wide: d.scrollWidth - d.clientWidth,"
                " copied: (() => { getSelection().selectAllChildren(p); const copy = new ClipboardEvent('copy',"
                " {clipboardData: new DataTransfer(), bubbles: true, cancelable: true}); p.dispatchEvent(copy);"
                " return copy.clipboardData.getData('text/plain'); })()}")
            self.assertEqual(shown, {"inView": True, "scrolls": True, "wide": 0, "copied": box["text"]})
            # The box closed, the field holds its text and its selection as before.
            page.keys("\ue007")
            self.assertIsNone(page.error_box())
            field = page.script("const f = arguments[0]; return [f.value.length, f.selectionStart, f.selectionEnd]",
                                page.element("Edit3"))
            self.assertEqual(field, [len(digits), 3, 10])
        finally:
            browser.close()

    def test_heading_wraps_a_long_page_name(self):
        name = "K" + "a" * 249 + ".html"
        browser = Browser(origin="file")
        try:
            with tempfile.TemporaryDirectory() as folder:
                shutil.copytree(browser.page_folder, folder, dirs_exist_ok=True)
                shutil.copy(os.path.join(folder, "Kolmira.html"), os.path.join(folder, name))
                server = SchoolServer(folder)
                try:
                    page = browser.open(name, server.url)
                    page.new_task()
                    page.type_answer("-")
                    page.click("Button2")
                    self.assertEqual(page.error_box()["title"], name[:-len(".html")])
                    box = page.script(
                        "const d = document.querySelector('dialog'), h = d.querySelector('h2');"
                        "const r = d.getBoundingClientRect();"
                        "return {scroll: d.scrollWidth - d.clientWidth, heading: h.scrollWidth - h.clientWidth,"
                        " inView: r.left >= 0 && r.right <= innerWidth}")
                    page.screenshot("web-long-name-error-box.png")
                    self.assertEqual(box, {"scroll": 0, "heading": 0, "inView": True})
                finally:
                    server.close()
        finally:
            browser.close()


if __name__ == "__main__":
    page_session.main()
