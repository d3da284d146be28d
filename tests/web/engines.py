# SPDX-License-Identifier: GPL-3.0-or-later
"""The three browser engines the page is tested in, each the real browser of Debian's packages:
Chromium through chromedriver, Firefox ESR through its built-in WebDriver BiDi (bidi.py) and
WebKitGTK's MiniBrowser through WebKitWebDriver on a virtual X server of its own. Each engine
offers the same few things beyond WebDriver itself: keys to the page, a click at a place of the
viewport, a reload, the addresses the page asked for, the errors it logged, scripts that run
before the page's own (and are taken away again), pages without scripts, a change of the device
scale factor, a phone's touch screen and a pinch; where an engine has no way to one, it says so
and why.

Every process an engine starts (driver, browser, X server) runs in a session of its own and is
ended with it, whether the test ends or the engine's own start fails half-way."""

import atexit
import glob
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions

import bidi

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "common"))
import session_processes  # noqa: E402

NAMES = ["chromium", "firefox", "webkit"]


class Unsupported(Exception):
    """A check the engine has no way to make; the message says why."""


# The engines started and not yet closed, which a test that ends early ends on its way out.
LIVE = set()


def end_with_the_test():
    """Ends every engine still open when the test's process exits, also when it is told to end
    (as ctest does when a test runs out of time): the engines' processes run in sessions of their
    own, which a signal to the test alone does not reach."""
    if getattr(end_with_the_test, "done", False):
        return
    end_with_the_test.done = True
    atexit.register(lambda: [engine.close() for engine in list(LIVE)])
    if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
        signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def window_size(text):
    width, height = (int(part) for part in text.split(","))
    return width, height


class Engine:
    """What every engine shares: its temporary folder, the processes it started, and the close
    that ends them. A subclass starts its browser in `start`."""

    name = None
    # Why the device scale factor cannot change while the page is open; None where it can.
    scale_change_unsupported = None
    # The scale factors the engine cannot give the page, each with the reason.
    unsupported_scales = {}
    # Why the engine cannot turn the page's scripts off; None where it can.
    scripts_off_unsupported = None

    def __init__(self, options, scale=1, size="1000,800", scripts=True):
        end_with_the_test()
        self.options = options
        self.scale = scale
        self.size = window_size(size)
        self.scripts = scripts
        self.folder = tempfile.mkdtemp(prefix="kolmira-%s-" % self.name)
        self.processes = []
        self.driver = None
        self.log = open(os.path.join(self.folder, "browser.log"), "wb")
        LIVE.add(self)
        if scale in self.unsupported_scales or (not scripts and self.scripts_off_unsupported):
            self.close()
            raise Unsupported(self.unsupported_scales.get(scale) or self.scripts_off_unsupported)
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def spawn(self, command, env=None, stdout=None, stderr=None):
        process = subprocess.Popen(command, env=env, stdout=stdout or self.log, stderr=stderr or self.log,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(process)
        return process

    def close(self):
        try:
            if self.driver is not None:
                self.quit_driver()
        finally:
            LIVE.discard(self)
            self.driver = None
            for process in reversed(self.processes):
                session_processes.stop(process)
                if process.stdout:
                    process.stdout.close()
            self.log.close()
            shutil.rmtree(self.folder, ignore_errors=True)

    def quit_driver(self):
        self.driver.quit()

    def log_text(self):
        """What the browser and its driver wrote, for a failure's message."""
        self.log.flush()
        with open(self.log.name, "rb") as file:
            return file.read().decode(errors="replace")[-4000:]

    # What a test does with the engine; the subclasses say how.
    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def shift_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def click_at(self, x, y):
        """A click of the mouse at (x, y) of the viewport, in CSS pixels."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(round(x), round(y)).click()
        actions.perform()

    def forget_logs(self):
        """Drops what the browser logged so far: what it loaded for its first tab is not the page's."""

    def prepare_folder(self, folder, copy):
        """The folder to open a page of `folder` from: the same one where the engine watches the
        page from outside; else (copied when `copy`) with the engine's watch in its pages."""
        return folder

    def inspect(self, expression):
        """The value of a JavaScript expression, also where the page's own scripts are off."""
        return self.driver.execute_script("return " + expression)

    def refresh(self):
        """Loads the open page again, as the browser's reload does."""
        self.driver.refresh()

    # Why the engine cannot be a phone's browser (a touch screen, the page's viewport rule); None
    # where it can.
    phone_unsupported = None

    def emulate_phone(self):
        """The browser as a phone's at the engine's size and scale factor: a touch screen, the
        layout viewport the page's viewport rule asks for."""
        raise Unsupported(self.phone_unsupported)

    def pinch(self, x, y, factor):
        """Two fingers spreading at (x, y) until the page is zoomed in by `factor`."""
        raise Unsupported(self.phone_unsupported)


class Chromium(Engine):
    name = "chromium"

    def start(self):
        options = webdriver.ChromeOptions()
        options.binary_location = self.options.chromium
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.folder + "/profile",
                         "--window-size=%d,%d" % self.size, "--force-device-scale-factor=%g" % self.scale, "--lang=sk"]:
            options.add_argument(argument)
        # Root has no sandbox of its own kind; anyone else gets Chromium's, from unprivileged user
        # namespaces or, where they are off, from the setuid helper of Debian's chromium-sandbox.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        # The driver in a session of its own, so that a browser it leaves behind ends with it.
        self.service = Service(self.options.chromedriver, log_path=self.log.name + ".driver",
                               service_args=["--enable-chrome-logs"],
                               popen_kw={"start_new_session": True})
        try:
            self.driver = webdriver.Chrome(service=self.service, options=options)
        except WebDriverException as error:
            # chromedriver's message is bare; Chromium's own, in the log, says why it did not start.
            raise RuntimeError("Chromium did not start: %s\n%s" % (error.msg, self.driver_log())) from error
        finally:
            if self.service.process:
                self.processes.append(self.service.process)
        if not self.scripts:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})

    def driver_log(self):
        try:
            with open(self.log.name + ".driver", "rb") as file:
                lines = file.read().decode(errors="replace").splitlines()
        except OSError:
            return ""
        return "\n".join(line for line in lines if ":ERROR:" in line)[-3000:]

    def forget_logs(self):
        self.driver.get_log("performance")
        self.driver.get_log("browser")

    def requests(self):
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

    def add_start_script(self, source):
        return self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})["identifier"]

    def remove_start_script(self, script):
        self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script})

    def set_scale(self, scale, mobile=False):
        width, height = self.size
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def emulate_phone(self):
        self.set_scale(self.scale, mobile=True)
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})

    def pinch(self, x, y, factor):
        self.driver.execute_cdp_cmd("Input.synthesizePinchGesture", {"x": x, "y": y, "scaleFactor": factor})

    def inspect(self, expression):
        # Through DevTools: WebDriver's scripts are page scripts, off with the page's.
        return self.driver.execute_cdp_cmd("Runtime.evaluate", {"returnByValue": True, "expression": expression})[
            "result"]["value"]


# Firefox's preferences for a test profile: no first-run pages, no updates, reports or other
# traffic of the browser's own, the page's language.
FIREFOX_PREFERENCES = {
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "browser.search.update": False,
    "browser.region.update.enabled": False,
    "browser.region.network.url": "",
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "services.settings.server": "data:,",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "intl.accept_languages": "sk",
}


FIREFOX_FILE_LOADS = ("Firefox tells of no file:// load: its BiDi network events are of HTTP alone and its Resource "
                      "Timing has no entry for a file")


class Firefox(Engine):
    """Firefox ESR, headless, through its own WebDriver BiDi. Its device scale factor is the
    browser's own preference for device pixels per CSS pixel; BiDi's viewport emulation changes it
    while a page is open."""

    name = "firefox"

    def start(self):
        profile = os.path.join(self.folder, "profile")
        os.makedirs(profile)
        preferences = dict(FIREFOX_PREFERENCES)
        preferences["layout.css.devPixelsPerPx"] = "%g" % self.scale
        # The page's scripts off; the driver's, in a sandbox of their own, still run (inspect).
        preferences["javascript.enabled"] = self.scripts
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as file:
            for key, value in preferences.items():
                file.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        browser = self.spawn([self.options.firefox, "--headless", "--no-remote", "--profile", profile,
                              "--remote-debugging-port", "0", "about:blank"], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT)
        url = self.wait_for_bidi(browser)
        self.driver = bidi.Driver(url + "/session")
        self.driver.session.command("browsingContext.setViewport", context=self.driver.context,
                                    viewport={"width": self.size[0], "height": self.size[1]})
        # Each page loads its files anew, as in the other engines, rather than from the image cache
        # that Firefox shares between pages, where a load makes no network event.
        self.driver.session.command("network.setCacheBehavior", cacheBehavior="bypass")
        self.forget_logs()

    def wait_for_bidi(self, browser):
        """The address Firefox prints once its remote protocol listens; the rest of what it prints
        goes on into the log."""
        found = []
        ready = threading.Event()

        def read():
            for line in browser.stdout:
                if not found:
                    match = re.search(rb"WebDriver BiDi listening on (ws://\S+)", line)
                    if match:
                        found.append(match.group(1).decode())
                        ready.set()
                self.log.write(line)
            ready.set()

        threading.Thread(target=read, daemon=True).start()
        ready.wait(60)
        if not found:
            raise RuntimeError("Firefox did not open its remote protocol:\n" + self.log_text())
        return found[0]

    def quit_driver(self):
        self.driver.quit()

    def keys(self, *keys):
        self.driver.send_keys(*keys)

    def shift_tab(self):
        self.driver.perform("key", [{"type": "keyDown", "value": Keys.SHIFT}, {"type": "keyDown", "value": Keys.TAB},
                                    {"type": "keyUp", "value": Keys.TAB}, {"type": "keyUp", "value": Keys.SHIFT}])

    def forget_logs(self):
        self.driver.session.take_events("log.entryAdded")
        self.driver.session.take_events("network.beforeRequestSent")

    def requests(self):
        events = [event["request"]["url"] for event in self.driver.session.take_events("network.beforeRequestSent")
                  if event.get("context") == self.driver.context]
        if self.driver.current_url.startswith("file:"):
            raise Unsupported(FIREFOX_FILE_LOADS)
        return events + page_loads(self.driver)

    def console_errors(self):
        return [{"level": "SEVERE", "message": event.get("text"), "source": event.get("type")}
                for event in self.driver.session.take_events("log.entryAdded")
                if event.get("level") == "error" and event.get("source", {}).get("context") == self.driver.context]

    phone_unsupported = ("Firefox's BiDi emulates a viewport's size and density but no phone: desktop Firefox lays the "
                         "page out in the viewport as it is, without its viewport rule, and a pinch of two BiDi touch "
                         "pointers zooms nothing (visualViewport.scale stays 1)")

    def add_start_script(self, source):
        return self.driver.session.command("script.addPreloadScript",
                                           functionDeclaration="() => {\n%s\n}" % source)["script"]

    def remove_start_script(self, script):
        self.driver.session.command("script.removePreloadScript", script=script)

    def refresh(self):
        self.driver.session.command("browsingContext.reload", context=self.driver.context, wait="complete")

    def click_at(self, x, y):
        self.driver.perform("pointer", [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}],
                            source_id="mouse")

    def set_scale(self, scale):
        self.driver.session.command("browsingContext.setViewport", context=self.driver.context,
                                    viewport={"width": self.size[0], "height": self.size[1]},
                                    devicePixelRatio=scale)

    def inspect(self, expression):
        # In a sandbox of the driver's: it runs where the page's own scripts may not.
        result = self.driver.session.command("script.evaluate", expression=expression, awaitPromise=False,
                                             target={"context": self.driver.context, "sandbox": "inspect"})
        if result["type"] == "exception":
            raise bidi.JavascriptException(result["exceptionDetails"].get("text"))
        return self.driver._value(result["result"])


# Installed by WebKit into each page that the engine opens (see WebKit.prepare_folder): the
# errors the page logs, as the other engines' logs have them.
WEBKIT_WATCH = "kolmira-test-watch.js"
WEBKIT_ERRORS = r"""
window.kolmiraTestErrors = [];
addEventListener("error", event => kolmiraTestErrors.push(event.message || "failed to load " + (event.target &&
    (event.target.src || event.target.href || "<" + String(event.target.localName) + ">"))), true);
addEventListener("unhandledrejection", event => kolmiraTestErrors.push("unhandled rejection: " + event.reason));
addEventListener("securitypolicyviolation", event => kolmiraTestErrors.push(
    "refused by the security policy: " + event.violatedDirective + " " + event.blockedURI));
{
    const error = console.error;
    console.error = function (...parts) {
        kolmiraTestErrors.push(parts.map(String).join(" "));
        return error.apply(this, parts);
    };
}
"""


def page_loads(driver):
    """The page's address and what it loaded since, as its Resource Timing has them."""
    return driver.execute_script("return [location.href, ...performance.getEntriesByType('resource').map(e => e.name)]")


def find_minibrowser():
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))
    return found[0] if found else "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class WebKit(Engine):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on an X server of its own. WebKitWebDriver
    offers no log, no network events and no script run before the page's own: the page's errors
    are caught by a script the engine puts first into each page it opens, and the addresses the
    page asked for are its Resource Timing entries. Its device scale factor is GTK's, a whole
    number fixed when the browser starts."""

    name = "webkit"
    scale_change_unsupported = ("WebKitGTK takes its device scale factor from GTK (GDK_SCALE) when the browser "
                                "starts; neither it nor WebKitWebDriver can change it while a page is open")
    scripts_off_unsupported = ("MiniBrowser's settings, scripts among them, do not reach the view it opens for "
                               "WebKitWebDriver, and WebKitWebDriver has no way of its own to turn scripts off")
    unsupported_scales = {1.5: "WebKitGTK's device scale factor is GTK's, a whole number (GDK_SCALE): 1.5 cannot "
                               "be had; zoom would scale CSS pixels, not device pixels"}

    def start(self):
        self.start_scripts = []
        self.prepared = []
        display = self.spawn(["Xvfb", "-displayfd", "1", "-screen", "0", "%dx%dx24" % (self.size[0] + 200,
                              self.size[1] + 200), "-nolisten", "tcp", "-noreset"], stdout=subprocess.PIPE)
        number = display.stdout.readline().decode().strip()
        if not number:
            raise RuntimeError("Xvfb gave no display:\n" + self.log_text())
        env = dict(os.environ, DISPLAY=":" + number, GDK_SCALE="%d" % self.scale, GDK_BACKEND="x11",
                   LANGUAGE="sk", LANG=os.environ.get("LANG", "C.UTF-8"))
        env.pop("WAYLAND_DISPLAY", None)
        port = free_port()
        self.spawn([self.options.webkitdriver, "--port=%d" % port], env=env)
        options = WebKitGTKOptions()
        options.binary_location = self.options.minibrowser
        options.add_argument("--automation")
        self.driver = self.connect("http://127.0.0.1:%d" % port, options)
        # The window's size less its tool bar is the page's viewport, as the other engines have it.
        chrome = self.driver.execute_script("return [outerWidth - innerWidth, outerHeight - innerHeight]")
        self.driver.set_window_size(self.size[0] + chrome[0], self.size[1] + chrome[1])

    def connect(self, address, options):
        """A session of the driver, once it listens."""
        deadline = time.monotonic() + 30
        while True:
            try:
                with socket.create_connection(("127.0.0.1", int(address.rsplit(":", 1)[1])), timeout=1):
                    break
            except OSError:
                if time.monotonic() > deadline or self.processes[-1].poll() is not None:
                    raise RuntimeError("WebKitWebDriver did not listen:\n" + self.log_text())
                time.sleep(0.05)
        # The driver waits without end on a browser that does not start: the engine waits 20 s.
        made = []

        def make():
            try:
                made.append(webdriver.Remote(address, options=options))
            except Exception as error:  # noqa: BLE001 - told below, with the browser's log
                made.append(error)

        session = threading.Thread(target=make, daemon=True)
        session.start()
        session.join(20)
        if not made or isinstance(made[0], Exception):
            raise RuntimeError("WebKitWebDriver made no session with %s: %s\n%s" % (
                self.options.minibrowser, made[0] if made else "no answer in 20 s", self.log_text()))
        return made[0]

    def prepare_folder(self, folder, copy):
        if copy:
            name = os.path.basename(os.path.normpath(folder))
            target = os.path.join(self.folder, "page%d" % len(self.prepared), name)
            shutil.copytree(folder, target)
            folder = target
        for page in pathlib.Path(folder).glob("*.html"):
            text = page.read_text(encoding="utf-8")
            text = re.sub(r"(<head[^>]*>)", r'\1<script src="%s"></script>' % WEBKIT_WATCH, text, count=1)
            page.write_text(text, encoding="utf-8")
        self.prepared.append(folder)
        self.write_watch(folder)
        return folder

    def write_watch(self, folder):
        with open(os.path.join(folder, WEBKIT_WATCH), "w", encoding="utf-8") as file:
            file.write("\n".join([WEBKIT_ERRORS] + self.start_scripts))

    phone_unsupported = ("WebKitWebDriver has no touch screen and no emulation of a phone's viewport: MiniBrowser is "
                         "a desktop window of the engine's size and GTK's scale factor")

    def add_start_script(self, source):
        self.start_scripts.append(source)
        self.rewrite_watches()
        return source

    def remove_start_script(self, script):
        self.start_scripts.remove(script)
        self.rewrite_watches()

    def rewrite_watches(self):
        for folder in self.prepared:
            self.write_watch(folder)

    def forget_logs(self):
        self.requested_before = None

    def requests(self):
        if self.driver.current_url.startswith("file:"):
            raise Unsupported("WebKitWebDriver tells of no load, and WebKit's Resource Timing has no entry for a file")
        return [url for url in page_loads(self.driver) if not url.split("?")[0].endswith("/" + WEBKIT_WATCH)]

    def console_errors(self):
        errors = self.driver.execute_script("const e = window.kolmiraTestErrors; window.kolmiraTestErrors = [];"
                                            " return e === undefined ? null : e")
        if errors is None:
            raise AssertionError("the page was opened without the engine's watch for its errors")
        return [{"level": "SEVERE", "message": message} for message in errors]

    def set_scale(self, scale):
        raise Unsupported(self.scale_change_unsupported)


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}


def start(name, options, **settings):
    """A browser of the engine `name`, started; `settings` are scale, size and scripts."""
    if name not in ENGINES:
        raise ValueError("no browser engine %r; the engines: %s" % (name, ", ".join(NAMES)))
    return ENGINES[name](options, **settings)
