# SPDX-License-Identifier: GPL-3.0-or-later
"""kolmira-web.zip as a school gets it: its entries, then the page unpacked into a folder of a
teacher's and opened from file:// in each browser engine (Chromium, Firefox, WebKit), as from a
USB stick.

Usage: tst_unpacked_page.py ZIP PAGE_FOLDER EPOCH ARTIFACTS CHECKOUT
PAGE_FOLDER is the built page the zip was made from; EPOCH the date its entries must carry;
CHECKOUT the git checkout whose commit the zip's source must be."""

import hashlib
import io
import json
import os
import pathlib
import re
import subprocess
import sys
import tarfile
import tempfile
import time
import types
import zipfile

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "web"))
import engines  # noqa: E402

TOP = "kolmira/"
SOURCE = re.compile(r"kolmira-(.+)-zdrojovy-kod\.tar\.gz")
NEXT_TASK = "Ďalšiu úlohu"


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def check_entries(archive, page_folder, epoch):
    names = archive.namelist()
    if names != sorted(names):
        fail("the entries are not sorted")
    beside = [name for name in names if not name.startswith(TOP)]
    if len(beside) != 1 or not SOURCE.fullmatch(beside[0]):
        fail(f"beside the top folder {TOP} the zip holds {beside}, not the one source archive")
    for name in names:
        if ".." in name.split("/") or "\\" in name:
            fail(f"entry outside the top folder {TOP}: {name}")
    # A zip keeps the time to two seconds.
    expected_date = time.gmtime(epoch - epoch % 2)[:6]
    dates = sorted({info.date_time for info in archive.infolist()})
    if dates != [expected_date]:
        fail(f"the entries are dated {dates}, not all {expected_date}")
    for name in ["Kolmira.html", "start.js", "CITAJMA.txt", "LICENCIA.txt", "navod/navod.md",
                 "navod/navod-pre-ziakov.md", "navod/screenshot.png"]:
        if TOP + name not in names:
            fail(f"{TOP}{name} is missing")
    # The rest of the page's files in one folder of the build's, the faces' licence beside them.
    builds = sorted({name[len(TOP):].split("/")[0] for name in names
                     if name.startswith(TOP + "kolmira-") and name.count("/") >= 2})
    if len(builds) != 1 or TOP + builds[0] + "/fonts/LICENCIA-PISMA.txt" not in names:
        fail(f"the page's files are not in one build's folder with the faces' licence: {builds}")
    page = pathlib.Path(page_folder)
    for path in sorted(p for p in page.rglob("*") if p.is_file()):
        name = TOP + path.relative_to(page).as_posix()
        if name not in names:
            fail(f"{name} of the page is missing")
        if archive.read(name) != path.read_bytes():
            fail(f"{name} differs from the page's file")
    date = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(epoch))
    print(f"PASS: {len(names)} entries, sorted, under {TOP} and the source beside it, dated {date} UTC, "
          "the page's files unchanged")


def check_source(archive, checkout):
    """The source beside the page is the commit's: the same files, byte for byte, under one folder
    named by the version that the page names."""
    name = next(name for name in archive.namelist() if SOURCE.fullmatch(name))
    version = SOURCE.fullmatch(name).group(1)
    if f'<meta name="generator" content="Kolmira {version}">' not in archive.read(TOP + "Kolmira.html").decode():
        fail(f"the source archive {name} is not of the page's version")
    if name not in archive.read(TOP + "CITAJMA.txt").decode():
        fail(f"CITAJMA.txt does not name the source archive {name}")
    listing = subprocess.run(["git", "-C", checkout, "ls-tree", "-r", "-z", "HEAD"], check=True,
                             capture_output=True).stdout.decode()
    committed = {}
    for line in filter(None, listing.split("\0")):
        meta, path = line.split("\t", 1)
        committed[path] = meta.split()[2]
    prefix = f"kolmira-{version}/"
    packed = {}
    with tarfile.open(fileobj=io.BytesIO(archive.read(name)), mode="r:gz") as source:
        for member in source.getmembers():
            if member.isdir() or member.type == tarfile.XGLTYPE:
                continue
            if not member.name.startswith(prefix):
                fail(f"{member.name} of the source archive lies outside {prefix}")
            data = member.linkname.encode() if member.issym() else source.extractfile(member).read()
            packed[member.name[len(prefix):]] = hashlib.sha1(b"blob %d\0" % len(data) + data).hexdigest()
    if sorted(packed) != sorted(committed):
        fail(f"the source archive's files are not the commit's: missing {sorted(set(committed) - set(packed))}, "
             f"extra {sorted(set(packed) - set(committed))}")
    changed = sorted(path for path in packed if packed[path] != committed[path])
    if changed:
        fail(f"files of the source archive differ from the commit's: {changed}")
    print(f"PASS: {name} holds the commit's {len(packed)} files, byte for byte")


# The browsers as Debian installs them.
BROWSERS = types.SimpleNamespace(chromium="/usr/bin/chromium", chromedriver="/usr/bin/chromedriver",
                                 firefox="/usr/bin/firefox-esr", webkitdriver="/usr/bin/WebKitWebDriver",
                                 minibrowser=engines.find_minibrowser())


def network_events(driver):
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"].startswith("Network."):
            yield message["method"], message["params"]


def check_page(engine, folder, artifacts):
    driver = engine.driver
    page = folder / "kolmira" / "Kolmira.html"
    shot = str(artifacts / ("unpacked-page-%s.png" % engine.name))
    # What the browser loaded for its own first tab is not the page's.
    engine.forget_logs()
    driver.get(page.as_uri())
    try:
        button = WebDriverWait(driver, 60).until(
            lambda d: next((b for b in d.find_elements(By.TAG_NAME, "button")
                            if b.text.strip() == NEXT_TASK and b.is_displayed()), None))
    except TimeoutException:
        driver.save_screenshot(shot)
        fail(f'{engine.name}: no button "{NEXT_TASK}" on the unpacked page')
    if driver.title != "Kolmira":
        fail(f'{engine.name}: the tab is named "{driver.title}", not "Kolmira"')
    # The button is the page's own, not text alone: a click draws a task into the operands, once
    # the program has started (on a busy machine, a while later).
    button.click()
    try:
        WebDriverWait(driver, 60).until(
            lambda d: all(e.get_property("value") for e in d.find_elements(By.CSS_SELECTOR, "input[readonly]")))
    except TimeoutException:
        fail(f"{engine.name}: a click on the button drew no task")
    driver.save_screenshot(shot)

    inside = (folder / "kolmira").as_uri() + "/"
    if engine.name == "chromium":
        loaded, failed = chromium_loads(driver, page)
    else:
        try:
            loaded, failed = engine.requests(), []
        except engines.Unsupported as reason:
            # What the engine cannot tell is told by Chromium, which opens the same files.
            loaded, failed = None, []
            print(f"NOTE: {engine.name} does not check the page's loads: {reason}")
    if loaded is not None:
        outside = sorted({url for url in loaded if not url.startswith((inside, "data:", "blob:"))})
        if outside:
            fail(f"{engine.name}: the page loaded files outside its folder: {outside}")
        if failed:
            fail(f"{engine.name}: loads failed: {failed}")
    errors = engine.console_errors()
    if errors:
        fail(f"{engine.name}: console errors: {errors}")
    files = sorted({url[len(inside):] for url in loaded or [] if url.startswith(inside)})
    print(f"PASS: {engine.name}: opened from file:// in {folder.name}, the button drew a task"
          + (f"; loaded only its own files: {files}" if loaded is not None else ""))


def chromium_loads(driver, page):
    """What the page loaded, as Chromium's network log has it, and the loads that failed."""
    events = list(network_events(driver))
    page_loader = next(params["loaderId"] for method, params in events
                       if method == "Network.requestWillBeSent" and params["request"]["url"] == page.as_uri())
    # The page's own loads, and any load at all that leaves the machine or reads another file; the
    # browser's own pages (its first tab) load chrome:// resources of their own meanwhile.
    requests = {params["requestId"]: params["request"]["url"] for method, params in events
                if method == "Network.requestWillBeSent"
                and (params["loaderId"] == page_loader or not params["request"]["url"].startswith("chrome"))}
    loaded = list(requests.values())
    failed = [(requests[params["requestId"]], params["errorText"]) for method, params in events
              if method == "Network.loadingFailed" and params["requestId"] in requests]
    loaded += driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    return loaded, failed


def main():
    zip_path, page_folder, epoch, artifacts, checkout = sys.argv[1], sys.argv[2], int(sys.argv[3]), \
        pathlib.Path(sys.argv[4]), sys.argv[5]
    artifacts.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(zip_path) as archive:
        check_entries(archive, page_folder, epoch)
        check_source(archive, checkout)
        for name in engines.NAMES:
            with tempfile.TemporaryDirectory() as work:
                # A teacher's folder, with a space and Slovak letters, as a USB stick may well have.
                folder = pathlib.Path(work) / "Učiteľ 5.A"
                archive.extractall(folder)
                engine = engines.start(name, BROWSERS, size="800,600")
                try:
                    engine.prepare_folder(str(folder / "kolmira"), copy=False)
                    check_page(engine, folder, artifacts)
                finally:
                    engine.close()

if __name__ == "__main__":
    main()
