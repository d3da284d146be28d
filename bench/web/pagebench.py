# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in headless Chromium: what it transfers, and how soon its first frame with the
window's controls comes against a static page of the same controls with no script (the floor),
on the loopback, on a slow shared line and on a slow CPU; then how long a very long answer takes
to check.

Both pages are served by one HTTP server on the loopback that keeps its connections open, as a
school's web server does, with the browser's cache off, so that every load reads every file again
as a first visit does; then both are opened from file:// as from a USB stick.

Usage: pagebench.py PAGE_FOLDER REFERENCE_HTML [--rounds N]"""

import argparse
import functools
import gzip
import http.server
import json
import os
import pathlib
import re
import shutil
import statistics
import tempfile
import threading
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# The controls the window opens with, by their names in the layout (each element's data-name);
# the others start hidden.
SHOWN_AT_START = ["Label1", "Label2", "Label4", "Button1", "Edit1", "Edit2", "Edit3"]
SHOWING_TEXT_AT_START = ["Label1", "Label2", "Label4", "Button1"]
CONTROLS = ["Image1", "Image2", "Image3", "Image4", "Image5", "Label1", "Label2", "Label3", "Label4",
            "Button1", "Edit1", "Edit2", "Edit3", "Button2"]
NEXT_TASK = "Ďalšiu úlohu"
CHECK = "Skontroluj"
RETRY = "Nesprávne, skúste znovu."
# The page without its scripts, written beside it (write_unstarted).
UNSTARTED = "Kolmira-unstarted.html"
# Larger than any result of operands from -10 to 19, so always a wrong answer.
WRONG_ANSWER = "99999"

# Runs before any script of the page, the same in both. The first frame with the controls is the
# later of two times: when the text of every control that shows text at the start is on the screen
# (Element Timing gives the time its first frame was presented, so a face still loading counts),
# and the first animation frame in which every control of the opening window is laid out (the
# empty fields have no text to time). Each element of a control is marked for Element Timing as
# soon as it enters the document, before it can be painted.
FIRST_FRAME_WATCH = """
(() => {
  const shown = %s;
  const textual = %s;
  const painted = {};
  let laidOut = null;
  const mark = element => {
    const control = element.closest("[data-name]");
    if (control && !element.hasAttribute("elementtiming"))
      element.setAttribute("elementtiming", control.dataset.name);
  };
  new MutationObserver(records => {
    for (const record of records) {
      const nodes = record.type === "attributes" ? [record.target] : record.addedNodes;
      for (const node of nodes) {
        if (node.nodeType !== Node.ELEMENT_NODE) continue;
        mark(node);
        node.querySelectorAll("*").forEach(mark);
      }
    }
  }).observe(document, {childList: true, subtree: true, attributes: true, attributeFilter: ["data-name"]});
  new PerformanceObserver(list => {
    for (const entry of list.getEntries()) {
      const time = entry.renderTime || entry.loadTime;
      if (!(entry.identifier in painted) || time < painted[entry.identifier]) painted[entry.identifier] = time;
    }
    settle();
  }).observe({type: "element", buffered: true});
  const settle = () => {
    if (laidOut === null || !textual.every(name => name in painted)) return;
    window.kolmiraFirstFrame = Math.max(laidOut, ...textual.map(name => painted[name]));
  };
  const frame = time => {
    const ready = shown.every(name => {
      const element = document.querySelector(`[data-name="${name}"]`);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    });
    if (!ready) { requestAnimationFrame(frame); return; }
    laidOut = time;
    settle();
  };
  requestAnimationFrame(frame);
})();
""" % (json.dumps(SHOWN_AT_START), json.dumps(SHOWING_TEXT_AT_START))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # A school's server keeps a connection open for the next file, as HTTP/1.1 does by default;
    # a new connection for each file would cost a page of several files more than a page of one.
    protocol_version = "HTTP/1.1"
    # The headers and the body go out in two writes; a server holds none back for the other's
    # acknowledgement (on an open connection that waits out the peer's delayed acknowledgement).
    disable_nagle_algorithm = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".woff2": "font/woff2",
                      ".woff": "font/woff", ".ttf": "font/ttf", ".bmp": "image/bmp"}

    # Every path asked for, to catch a load the browser's entries do not list (the tab's icon).
    asked = []
    # Whether the server compresses what it sends (gzip), as many are set up to.
    compress = False

    def do_GET(self):
        QuietHandler.asked.append(self.path)
        path = pathlib.Path(self.translate_path(self.path))
        if not (QuietHandler.compress and "gzip" in self.headers.get("Accept-Encoding", "") and path.is_file()):
            super().do_GET()
            return
        body = gzip.compress(path.read_bytes(), compresslevel=6, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(int(path.stat().st_mtime)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def chromium(profile, scale=1):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", f"--user-data-dir={profile}", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=800,600", f"--force-device-scale-factor={scale}"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME_WATCH})
    return driver


def load(driver, url):
    """Opens url afresh and returns the time of its first frame with the controls and of its first
    contentful paint, in milliseconds from the start of the navigation. A blank page of the same
    server comes before it, so that each load finds the same renderer waiting and what is timed is
    the page's own work, not a process starting."""
    driver.get(url.rsplit("/", 2)[0] + "/blank.html")
    driver.get(url)
    first_frame = WebDriverWait(driver, 30).until(lambda d: d.execute_script("return window.kolmiraFirstFrame"))
    # The paint's entry comes once the frame has been presented, a little later.
    contentful = WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return performance.getEntriesByName('first-contentful-paint').map(e => e.startTime)[0]"))
    # When the program has taken the window over (the page's mark); a page with no script has none.
    ready = WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return document.querySelector('script[src]') ? performance.getEntriesByName('kolmira-ready')"
        ".map(e => e.startTime)[0] : -1"))
    return first_frame, contentful, ready


def places(driver):
    """Each control's box relative to the window's, where the control is in the page."""
    return driver.execute_script("""
        const boxes = {};
        const control = name => document.querySelector(`[data-name="${name}"]`);
        const form = control(arguments[0][0]).parentElement.getBoundingClientRect();
        for (const name of arguments[0]) {
          const element = control(name);
          if (!element) continue;
          if (element.hidden) element.hidden = false;
          const box = element.getBoundingClientRect();
          boxes[name] = [box.left - form.left, box.top - form.top, box.width, box.height];
        }
        return boxes;""", CONTROLS)


def network_urls(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def button(driver, caption):
    return WebDriverWait(driver, 10).until(
        lambda d: next((b for b in d.find_elements(By.TAG_NAME, "button")
                        if b.text.strip() == caption and b.is_displayed()), None))


def session_loads(driver, base, url):
    """What the page loads over a pupil's first steps: the opening window, a task, a wrong answer
    (the retry message in its bold face) and "-" (the error box and its icon). Returns the files
    the browser's entries list, and those the server sent that none of them lists."""
    driver.get("about:blank")
    driver.get_log("performance")
    QuietHandler.asked.clear()
    driver.get(url)
    button(driver, NEXT_TASK).click()
    answer = driver.find_element(By.CSS_SELECTOR, "input:not([readonly])")
    answer.send_keys(WRONG_ANSWER)
    button(driver, CHECK).click()
    WebDriverWait(driver, 10).until(lambda d: any(
        e.is_displayed() for e in d.find_elements(By.XPATH, f"//*[normalize-space(text())='{RETRY}']")))
    answer.clear()
    answer.send_keys("-")
    button(driver, CHECK).click()
    dialog = WebDriverWait(driver, 10).until(
        lambda d: next(iter(d.find_elements(By.CSS_SELECTOR, "dialog[open]")), None))
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return document.fonts.status === 'loaded' && [...document.images].every(i => i.complete)"))
    dialog.send_keys(Keys.ENTER)
    loaded = driver.execute_script(
        "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".map(e => e.name)")
    listed = set(loaded) | {u for u in network_urls(driver) if u.startswith(base)}
    served = {base + path.lstrip("/") for path in QuietHandler.asked}
    return sorted(listed), sorted(served - listed)


def gzip_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


def transfer(work, served, base, page_url):
    print("Transfer: gzip -9 of every file the page loads, from the browser's network and resource entries.")
    print("Goal: at most 400 KB (409600 bytes) in all.")
    # A browser of its own for each scale: a scale emulated on a running one reaches the page late,
    # after it has chosen a picture for the scale before.
    for scale in [1, 2]:
        driver = chromium(work / f"profile-{scale}", scale)
        try:
            urls, unlisted = session_loads(driver, base, page_url)
        finally:
            driver.quit()
        print(f"\nAt device scale {scale}: the opening window, a task, a wrong answer, \"-\" and its error box")
        total = 0
        for url in urls + unlisted:
            name = urllib.parse.unquote(url[len(base):].split("?")[0])
            path = served / name
            size = gzip_size(path)
            total += size
            note = "  (served, but in none of the browser's entries)" if url in unlisted else ""
            print(f"  {size:>9} B  {path.stat().st_size:>9} B raw  {name}{note}")
        print(f"  {total:>9} B  in all ({total / 1024:.1f} KB), {len(urls) + len(unlisted)} files")
    page = served / "page"
    files = sorted(p for p in page.rglob("*") if p.is_file() and p.name != UNSTARTED)
    print(f"\nThe whole folder, every file whether loaded or not: {sum(gzip_size(p) for p in files)} B gzip, "
          f"{sum(p.stat().st_size for p in files)} B raw, {len(files)} files")


def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def first_frames(driver, base, rounds, where, goal="Goal: kolmira at most 1.3 times the reference.", more=None):
    pages = {"reference": base + "reference/reference.html", "kolmira": base + "page/Kolmira.html", **(more or {})}
    print(f"\nFirst frame with the controls, {where}: from the start of the navigation to the first frame on the screen")
    print("with every control of the opening window laid out and the text of each in its face (Element")
    print("Timing); the pages in turn, the order reversed each round.")
    print(goal)
    times = {name: [] for name in pages}
    paints = {name: [] for name in pages}
    readies = []
    for number in range(rounds + 2):
        order = list(pages) if number % 2 == 0 else list(reversed(pages))
        for name in order:
            frame, contentful, ready = load(driver, pages[name])
            if number >= 2:
                times[name].append(frame)
                paints[name].append(contentful)
                if name == "kolmira":
                    readies.append(ready)
    ratios = {name: [t / r for t, r in zip(times[name], times["reference"])] for name in pages}

    def figure(values, digits):
        low, middle, high = quartiles(values)
        return f"{middle:.{digits}f} [{low:.{digits}f}–{high:.{digits}f}]"

    print(f"{'page':<12}{'first frame ms':<24}{'ratio':<20}first contentful paint ms")
    for name in pages:
        print(f"{name:<12}{figure(times[name], 1):<24}{figure(ratios[name], 2):<20}{figure(paints[name], 1)}")
    print(f"({rounds} rounds after 2 warm-up rounds; median [interquartile range]; ratios are per round, against "
          f"reference; kolmira's from {min(ratios['kolmira']):.2f} to {max(ratios['kolmira']):.2f}; the ratio of "
          f"the two medians {statistics.median(times['kolmira']) / statistics.median(times['reference']):.2f})")
    ready_ratios = [ready / reference for ready, reference in zip(readies, times["reference"])]
    print(f"The program takes the window over (its buttons answer) at {figure(readies, 1)} ms, "
          f"{figure(ready_ratios, 2)} times the reference's first frame (from {min(ready_ratios):.2f} "
          f"to {max(ready_ratios):.2f}).")


# A class on one school line: Chromium's emulation of the line, applied to every request.
SLOW_LINE = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 1.6e6 / 8}


def on_slow_line(driver, base, rounds):
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", SLOW_LINE)
    try:
        for compress in [False, True]:
            QuietHandler.compress = compress
            first_frames(driver, base, rounds, "served over a slow shared line (1.6 Mbit/s, 150 ms round trip)"
                         + (", the server compressing (gzip)" if compress else ", uncompressed"),
                         "Goal: kolmira's first frame at most 1.5 times the reference's; ready at most 4 times.")
    finally:
        QuietHandler.compress = False
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def on_slow_cpu(driver, base, rounds):
    """Three times the rounds: the browser gives paint times in steps of 4 ms, a sixteenth of the
    floor's time here, and the machine's other work is felt four times over. Beside the two, the
    page as it would be without its scripts (unstarted): what its markup and styles cost alone,
    so that the rest reads as the cost of the files it asks for while its first frame is made."""
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        first_frames(driver, base, 3 * rounds, "served, on a CPU slowed 4 times (a cheap Chromebook)",
                     "Goal: kolmira's first frame at most 1.15 times the reference's.",
                     {"unstarted": base + "page/" + UNSTARTED})
    finally:
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})


def write_unstarted(page):
    """Beside the page, the page with neither the program's preload nor the start script: the
    window drawn from the markup and styles alone, which never starts."""
    text = (page / "Kolmira.html").read_text(encoding="utf-8")
    unstarted, removed = re.subn(r'<link rel="preload" [^>]*>\n|<script src="start\.js"[^>]*></script>\n', "", text)
    if removed != 2:
        raise SystemExit(f"the page's preload and start script were not found ({removed} of 2 removed)")
    (page / UNSTARTED).write_text(unstarted, encoding="utf-8")


def opening_response(served):
    page = served / "page" / "Kolmira.html"
    print(f"\nThe opening response: Kolmira.html is {gzip_size(page)} B gzip ({page.stat().st_size} B raw).")
    print("Goal: at most 16 KB (16384 B) gzip, so that the first frame needs one round trip's window.")


# Set as a paste sets it, then checked as the button's click checks it, in the page's own clock:
# the paste, from setting the field's value to the frame that shows it (the browser lays the
# field's one line out whole); the check, from the click to the frame in which the box is made
# and waits to open (the page opens it a moment later on purpose, once the accessibility tree has
# taken the focus leaving the page: page.js, treeSettles); and the box, from the click to the
# frame that shows it open.
PASTE = """
const [digits, done] = arguments;
const field = document.querySelector('[data-name="Edit3"]');
const frame = () => new Promise(shown => requestAnimationFrame(() => setTimeout(shown)));
const check = document.querySelector('[data-name="Button2"]');
field.focus();
const start = performance.now();
field.value = "1".repeat(digits);
field.dispatchEvent(new InputEvent("input", {bubbles: true, inputType: "insertFromPaste"}));
frame().then(() => {
  const pasted = performance.now();
  // As a click does: the button takes the focus, then its click runs.
  check.focus();
  check.click();
  let checked = null;
  const watch = () => frame().then(() => {
    const now = performance.now();
    if (checked === null && document.querySelector("dialog[data-settling], dialog[open]"))
      checked = now;
    const box = document.querySelector("dialog[open]");
    if (box || now - pasted > 10000) {
      done({paste: pasted - start, check: (checked === null ? now : checked) - pasted, box: now - pasted,
            message: box ? box.querySelector("p").textContent.length : -1});
      return;
    }
    return watch();
  });
  return watch();
});
"""


def long_answers(driver, base):
    print("\nA long answer pasted and checked, in the page's clock: the paste, from setting the field's value")
    print("to the frame that shows it; the check, from the click to the frame with the error box made, whose")
    print("message carries the answer; the box, from the click to the frame that shows it open (the box")
    print("opens a tenth of a second after it is made, on purpose: for the screen readers).")
    print("Goal: the check of 10,000,000 digits in at most 0.3 s, as the desktop program's.")
    print(f"{'digits':>12}{'paste ms':>12}{'check ms':>12}{'box ms':>12}")
    for digits in [50_000, 1_000_000, 10_000_000]:
        pastes, checks, boxes = [], [], []
        for _ in range(3):
            driver.get(base + "page/Kolmira.html")
            WebDriverWait(driver, 30).until(lambda d: d.execute_script(
                "return performance.getEntriesByName('kolmira-ready').length > 0"))
            button(driver, NEXT_TASK).click()
            result = driver.execute_async_script(PASTE, digits)
            if result["message"] < digits:
                print(f"  {digits} digits: the box did not show the answer ({result})")
            pastes.append(result["paste"])
            checks.append(result["check"])
            boxes.append(result["box"])
        print(f"{digits:>12}{statistics.median(pastes):>12.1f}{statistics.median(checks):>12.1f}"
              f"{statistics.median(boxes):>12.1f}  (median of {len(checks)})")


def check_places(driver, base):
    """The reference is only a floor if its controls stand where the page's do."""
    boxes = {}
    for name, url in [("reference", base + "reference/reference.html"), ("kolmira", base + "page/Kolmira.html")]:
        driver.get(url)
        WebDriverWait(driver, 30).until(lambda d: d.execute_script("return window.kolmiraFirstFrame"))
        boxes[name] = places(driver)
    reference, page = boxes["reference"], boxes["kolmira"]
    missing = [name for name in CONTROLS if name not in page]
    moved = [name for name in CONTROLS if name in page and reference[name][:2] != page[name][:2]]
    sized = [name for name in CONTROLS if name in page and reference[name][2:] != page[name][2:]]
    if missing:
        print(f"Places: the page has no control {', '.join(missing)}")
    for name in moved:
        print(f"Places: {name} stands at {page[name][:2]} in the page, at {reference[name][:2]} in the reference")
    if not missing and not moved:
        print(f"Places: the {len(CONTROLS)} controls stand at the same places in the page and in the reference.")
    for name in sized:
        size, floor = page[name][2:], reference[name][2:]
        print(f"  {name} is {size[0]:g}x{size[1]:g} in the page, {floor[0]:g}x{floor[1]:g} in the reference")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("reference")
    parser.add_argument("--rounds", type=int, default=21)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        served = pathlib.Path(work) / "served"
        shutil.copytree(arguments.page, served / "page")
        write_unstarted(served / "page")
        (served / "reference").mkdir()
        shutil.copy(arguments.reference, served / "reference" / "reference.html")
        (served / "blank.html").write_text("<!DOCTYPE html><title>-</title>\n")
        server, base = serve(str(served))
        driver = chromium(pathlib.Path(work) / "profile")
        try:
            version = driver.capabilities["browserVersion"]
            load = " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])
            print(f"Chromium {version}, headless, served from {base} (loopback), cache off; "
                  f"{os.cpu_count()} cores, load {load}")
            check_places(driver, base)
            print()
            transfer(pathlib.Path(work), served, base, base + "page/Kolmira.html")
            opening_response(served)
            first_frames(driver, base, arguments.rounds, "served over HTTP/1.1")
            on_slow_line(driver, base, arguments.rounds)
            on_slow_cpu(driver, base, arguments.rounds)
            # As from a teacher's USB stick: no server, each file read from the disk.
            first_frames(driver, served.as_uri() + "/", arguments.rounds, "opened from file://")
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
            driver.set_script_timeout(600)
            long_answers(driver, base)
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
