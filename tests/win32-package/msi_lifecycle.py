#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs, upgrades and removes Kolmira's MSI under Wine, silently, as a school deploys it, and
checks what each step leaves on the computer: the program files, the Start-menu shortcut and the
entry in the list of installed programs; that the shortcut starts the installed program, whose
window it finds on a virtual X server of its own; and that a repair restores a deleted program.

    msi_lifecycle.py --prefix FOLDER --zip ZIP --new MSI STAGE --old MSI STAGE --old-is TEXT

STAGE is the folder each MSI was made from (the files it must install, and kolmira.ico). The
prefix is made afresh. The zip made beside the new MSI is checked first: the same files and
the source of the commit."""

import argparse
import io
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import zipfile

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS = r"HKLM\Software\Classes\Installer\Products"
INSTALLED_FILES = ("Kolmira.exe", "COPYING.txt", "CITAJMA.txt", "navod.md", "navod-pre-ziakov.md", "screenshot.png")
# What the log says of the outcome, as Windows writes it and as Wine's installer does.
# Wine's installer ends its log with the INSTALL action's return value (1: success) where Windows
# writes "MainEngineThread is returning 0".
OUTCOME = re.compile(
    r"MainEngineThread is returning|Installation (completed|failed)|Removal completed|"
    r"Action ended [0-9:]+: INSTALL\. Return value|LaunchConditions\. Return value 0|"
    r"Property\(S\): (ALLUSERS|ProgramMenuFolder|WIX_UPGRADE_DETECTED|WIX_DOWNGRADE_DETECTED) ="
)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Package:
    def __init__(self, msi, stage):
        self.msi = pathlib.Path(msi).resolve()
        self.stage = pathlib.Path(stage).resolve()
        # What scripts/package-windows made it with.
        identity = dict(line.split("=", 1) for line in (self.stage.parent / "identity").read_text().splitlines())
        self.version = identity["Version"]
        self.package_version = identity["PackageVersion"]
        # An older commit's MSI may install fewer of them; this tree's installs them all (its zip,
        # made from the same folder, is checked to hold exactly these).
        self.files = tuple(name for name in INSTALLED_FILES if (self.stage / name).is_file())
        self.product_code = "{" + identity["ProductCode"] + "}"


class XServer:
    """An Xvfb on a free display number."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            self.display = ":" + numbers.readline().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


class Wine:
    """A Windows computer of our own: a fresh prefix with its own wineserver and X server."""

    def __init__(self, prefix):
        self.prefix = pathlib.Path(prefix).resolve()
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.screen = XServer()
        self.env = dict(os.environ, WINEPREFIX=str(self.prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY=self.screen.display)
        # One wineserver for the whole test, rather than one started for each command. A set-up
        # that fails ends what it started.
        try:
            self.prefix.mkdir(parents=True)
            subprocess.run(["wineserver", "--persistent"], env=self.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.run("wineboot", "--init")
        except BaseException:
            self.close()
            raise
        self.logs = self.prefix.parent / "logs"
        self.logs.mkdir(exist_ok=True)

    def run(self, *command):
        # Output goes through a file, not a pipe: the wineserver and the services a command starts
        # keep a pipe open long after the command has ended.
        with tempfile.TemporaryFile() as output:
            result = subprocess.run(["wine", *command], env=self.env, stdout=output,
                                    stderr=subprocess.DEVNULL, timeout=300)
            output.seek(0)
            result.stdout = output.read().decode(errors="replace").replace("\r\n", "\n")
        return result

    def close(self):
        subprocess.run(["wineserver", "--kill"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "--wait"], env=self.env, stderr=subprocess.DEVNULL)
        self.screen.stop()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True).stdout.split()

    def start_from_shortcut(self, shortcut):
        """Opens the shortcut as the Start menu does; returns the Windows path of the program that
        shows the window "Kolmira", and leaves a screenshot of it in the logs."""
        self.run("start", "/unix", str(shortcut))
        deadline = time.monotonic() + 30
        while not (windows := self.xdotool("search", "--onlyvisible", "--name", "^Kolmira$")):
            check(time.monotonic() < deadline, "the shortcut opened no window \"Kolmira\"")
            time.sleep(0.25)
        pid = self.xdotool("getwindowpid", windows[0])
        check(pid, "the window names no process")
        # Wine gives the process the Windows path of its program as its command line.
        program = pathlib.Path(f"/proc/{pid[0]}/cmdline").read_bytes().split(b"\0")[0].decode().strip()
        time.sleep(1)
        subprocess.run(["import", "-window", "root", str(self.logs / "started-from-the-shortcut.png")],
                       env=self.env, check=True)
        # As a pupil closes it: the close message to its window, which ends the program.
        self.run("taskkill", "/im", "Kolmira.exe")
        deadline = time.monotonic() + 20
        while pathlib.Path(f"/proc/{pid[0]}").exists():
            check(time.monotonic() < deadline, "Kolmira did not end when its window was closed")
            time.sleep(0.25)
        return program

    def unix_path(self, windows_path):
        drive, _, rest = windows_path.partition(":")
        check(drive.upper() == "C", f"not on drive C: {windows_path}")
        return self.prefix / "drive_c" / rest.strip("\\").replace("\\", "/")

    def msiexec(self, step, action, package, *properties):
        """Runs msiexec silently with a verbose log; prints what the log says of the outcome."""
        log = self.logs / f"{step}.log"
        result = self.run("msiexec", action, str(package.msi), *properties, "/qn", "/l*v", str(log))
        text = log.read_text(errors="replace") if log.exists() else ""
        # Wine ends with the low byte of the installer's result: 1603 (a fatal error) is 67.
        print(f"{step}: msiexec {action} {package.msi.name} {' '.join(properties)}{' ' if properties else ''}/qn "
              f"-> exit code {result.returncode}")
        shown = []
        for line in text.splitlines():
            line = line.strip()
            if action == "/x" and line.startswith("Property"):
                continue
            if OUTCOME.search(line) and line not in shown:
                shown.append(line)
        for line in shown:
            print(f"    {line}")
        return result.returncode, text

    def entries(self):
        """The entries named Kolmira in the list of installed programs, as {value: data}."""
        output = self.run("reg", "query", UNINSTALL, "/s").stdout
        entries, current = [], None
        for line in output.splitlines():
            if line.startswith("HKEY_"):
                current = {"key": line.strip()}
                entries.append(current)
            elif current is not None and line.startswith("    "):
                parts = line.strip().split(None, 2)
                current[parts[0]] = parts[2] if len(parts) == 3 else ""
        return [entry for entry in entries if entry.get("DisplayName") == "Kolmira"]

    def registered_icons(self):
        output = self.run("reg", "query", PRODUCTS, "/s").stdout
        return re.findall(r"^\s+ProductIcon\s+REG_SZ\s+(.*)$", output, re.M)


def property_in(log, name):
    match = re.search(rf"^Property\(S\): {name} = (.*)$", log, re.M)
    check(match, f"the log names no {name}")
    return match.group(1).strip()


def install_folder(wine):
    return wine.prefix / "drive_c" / "Program Files" / "Kolmira"


def shortcut_of(wine, log):
    # Where the MSI's ProgramMenuFolder is, as this installer resolved it.
    return wine.unix_path(property_in(log, "ProgramMenuFolder")) / "Kolmira.lnk"


def expect_installed(wine, package, log):
    """Exactly one Kolmira is installed, the package's version, with its files, shortcut and icon."""
    entries = wine.entries()
    check(len(entries) == 1, f"{len(entries)} entries of Kolmira in the list of installed programs")
    entry = entries[0]
    check(entry.get("DisplayVersion") == package.version,
          f"the entry has version {entry.get('DisplayVersion')}, not {package.version}")
    check(entry.get("Publisher") == "Kolmira developers", f"the entry's publisher is {entry.get('Publisher')}")
    check(property_in(log, "ALLUSERS") == "1", "not installed for every user (ALLUSERS)")
    folder = install_folder(wine)
    for name in package.files:
        installed = folder / name
        check(installed.is_file(), f"{installed} is missing")
        check(installed.read_bytes() == (package.stage / name).read_bytes(),
              f"{installed} is not the one of {package.msi.name}")
    shortcut = shortcut_of(wine, log)
    check(shortcut.is_file(), f"no shortcut {shortcut}")
    target = shortcut.read_bytes()
    check(b"Kolmira.exe" in target or "Kolmira.exe".encode("utf-16-le") in target,
          "the shortcut does not lead to Kolmira.exe")
    icons = [wine.unix_path(icon) for icon in wine.registered_icons()]
    check(len(icons) == 1 and icons[0].is_file(), f"the product's icon is not registered: {icons}")
    check(icons[0].read_bytes() == (package.stage / "kolmira.ico").read_bytes(), "the registered icon is not ours")
    print(f"    installed: one entry \"Kolmira\" {entry['DisplayVersion']} by {entry['Publisher']}, "
          f"{', '.join(package.files)} in Program Files\\Kolmira, the shortcut {shortcut.name} in the "
          f"Start menu's Programs ({shortcut.parent.relative_to(wine.prefix / 'drive_c')}), the icon")
    return shortcut


def check_source(data, version):
    """The source archive holds the tree of the commit the package was made from, no more, no less."""
    root = pathlib.Path(__file__).resolve().parents[2]
    tracked = subprocess.run(["git", "-C", str(root), "ls-tree", "-r", "--name-only", "HEAD"], check=True,
                             capture_output=True, text=True).stdout.split()
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        files = [member.name for member in archive.getmembers() if member.isfile() or member.issym()]
    prefix = f"kolmira-{version}/"
    check(sorted(files) == sorted(prefix + name for name in tracked),
          "the source archive does not hold the commit's tree")


def check_zip(path, package):
    """The zip holds the files the MSI installs and the program's source, and Notepad shows its texts
    right."""
    source = f"Kolmira-{package.package_version}-zdrojovy-kod.tar.gz"
    with zipfile.ZipFile(path) as archive:
        check(sorted(archive.namelist()) == sorted(INSTALLED_FILES + (source,)), f"the zip holds {archive.namelist()}")
        for name in INSTALLED_FILES:
            check(archive.read(name) == (package.stage / name).read_bytes(), f"the zip's {name} is not the MSI's")
        check_source(archive.read(source), package.package_version)
        text = archive.read("CITAJMA.txt")
    check(text.startswith(b"\xef\xbb\xbf"), "the read-me has no byte-order mark")
    check(text.count(b"\n") == text.count(b"\r\n") > 0, "the read-me's lines do not end in CRLF")
    check("Kolmira.exe" in text.decode("utf-8-sig") and "Skontroluj" in text.decode("utf-8-sig"),
          "the read-me is not the Slovak one")
    print(f"Zip: {pathlib.Path(path).name} holds {', '.join(INSTALLED_FILES)} and {source}, the commit's tree; "
          "the read-me in UTF-8 with a "
          "byte-order mark and CRLF")


def repair(wine, package):
    """The program deleted, a repair brings it back. Windows' msiexec repairs with /fa; Wine's
    leaves /f unimplemented ("Product code treatment not implemented yet", 1605, nothing restored),
    so there the same reinstall is asked for through its properties."""
    installed = install_folder(wine) / "Kolmira.exe"
    installed.unlink()
    code, _ = wine.msiexec("repair", "/fa", package)
    how = "/fa"
    if not installed.is_file():
        code, _ = wine.msiexec("repair-by-properties", "/i", package, "REINSTALL=ALL", "REINSTALLMODE=amus")
        how = "REINSTALL=ALL REINSTALLMODE=amus (Wine's msiexec has no /f)"
    check(code == 0 and installed.is_file(), f"the repair ({how}) did not restore {installed}")
    check(installed.read_bytes() == (package.stage / "Kolmira.exe").read_bytes(), "the repair restored another program")
    print(f"    repaired with {how}: Kolmira.exe deleted and restored")


def install(wine, step, package):
    code, log = wine.msiexec(step, "/i", package)
    check(code == 0, f"{step}: msiexec ended with {code}")
    return expect_installed(wine, package, log)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--new", nargs=2, required=True, metavar=("MSI", "STAGE"))
    parser.add_argument("--old", nargs=2, required=True, metavar=("MSI", "STAGE"))
    parser.add_argument("--old-is", required=True)
    arguments = parser.parse_args()
    new, old = Package(*arguments.new), Package(*arguments.old)
    check(old.version != new.version, "the old and the new MSI have the same version")
    print(f"New: {new.msi.name} (MSI version {new.version})")
    print(f"Old: {old.msi.name} (MSI version {old.version}), {arguments.old_is}")

    try:
        check_zip(arguments.zip, new)
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1

    wine = Wine(arguments.prefix)
    try:
        shortcut = install(wine, "install", new)
        program = wine.start_from_shortcut(shortcut)
        check(program.lower() == r"c:\program files\kolmira\kolmira.exe", f"the shortcut started {program}")
        print(f"    the shortcut starts {program}: its window \"Kolmira\" opened and closed "
              f"(screenshot: {wine.logs / 'started-from-the-shortcut.png'})")
        repair(wine, new)
        code, _ = wine.msiexec("remove-before-upgrade", "/x", new)
        check(code == 0 and not wine.entries(), "the first removal left an entry")

        install(wine, "install-old", old)
        code, log = wine.msiexec("upgrade", "/i", new)
        check(code == 0, f"upgrade: msiexec ended with {code}")
        check(f"WIX_UPGRADE_DETECTED = {old.product_code}" in log, "the upgrade did not find the older version")
        shortcut = expect_installed(wine, new, log)
        same_program = (old.stage / "Kolmira.exe").read_bytes() == (new.stage / "Kolmira.exe").read_bytes()
        print("    the program is the new one" + (" (both builds of it are the same bytes; the read-me "
                                                  "carries the version)" if same_program else
                                                  ", the old one is replaced"))

        # Neither an older MSI nor the same one again may leave a second entry or another version.
        for step, package in (("downgrade-refused", old), ("same-version-again", new)):
            code, log = wine.msiexec(step, "/i", package)
            if package is old:
                check(code != 0 and f"WIX_DOWNGRADE_DETECTED = {new.product_code}" in log,
                      "the older MSI installed over the newer")
            expect_installed(wine, new, property_log(wine, log))

        code, _ = wine.msiexec("remove", "/x", new)
        check(code == 0, f"remove: msiexec ended with {code}")
        check(not wine.entries(), "the entry is still in the list of installed programs")
        check(not wine.registered_icons(), "the product is still registered")
        check(not install_folder(wine).exists(), f"{install_folder(wine)} is still there")
        check(not shortcut.exists(), f"the shortcut {shortcut} is still there")
        print("    removed: no entry, no Program Files\\Kolmira, no shortcut")
    except Failure as failure:
        print(f"FAIL: {failure}  (logs in {wine.logs})")
        return 1
    finally:
        wine.close()
    print("PASS: install, the program started from its shortcut, repair, upgrade from the older MSI, downgrade "
          "refused, same version again, removal")
    return 0


def property_log(wine, log):
    # A refused install may stop before it writes the properties; the first install's log has them.
    if "Property(S): ProgramMenuFolder" in log:
        return log
    return (wine.logs / "install.log").read_text(errors="replace")


if __name__ == "__main__":
    sys.exit(main())
