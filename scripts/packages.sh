#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages Kolmira needs, and how they get installed. The other scripts source it; run
# on its own, `scripts/packages.sh --print qt test` prints the named lists as one line. Each
# platform (a folder of platform/) has one list, named after it: QT_PACKAGES, WIN32_PACKAGES ...

# The Qt platform: to build and run the program; dpkg-dev gives Debian's hardening flags, the X11
# and xcb headers the display probe, Qt's translations its own texts (an edit field's menu) in the
# user's language; Liberation the window's faces, DejaVu those of Qt's own error box and menus; Qt's
# private headers the one look into its accessibility cache
# (platform/qt/accessibility/AccessibleRenewal.cpp).
QT_PACKAGES=(cmake make g++ dpkg-dev qt6-base-dev qt6-base-private-dev libx11-dev libxcb1-dev fonts-liberation2 fonts-dejavu-core fontconfig qt6-translations-l10n)
# To run the program on a virtual X server where there is no display (scripts/run says how).
DISPLAY_PACKAGES=(xvfb xauth)
# To check that the sources are formatted (scripts/format): the formatter the style is written for.
FORMAT_PACKAGES=(clang-format-14 git)
# To run the tests: a virtual X server and what drives it from outside (keys, the clipboard), an
# accessibility bus and client, the screen reader with its speech server and the locale sources, Qt's GTK theme as a
# GNOME desktop has it, the desktop and Debian validators, a Wayland session (a compositor with
# XWayland, and Qt's Wayland platform, which Qt would otherwise pick there), the manual pages'
# reader and formatter, and the format check.
TEST_PACKAGES=("${DISPLAY_PACKAGES[@]}" xdotool xclip openbox dbus at-spi2-core python3-pyatspi orca speech-dispatcher python3-speechd locales
    qt6-gtk-platformtheme desktop-file-utils appstream lintian file mutter xwayland qt6-wayland man-db groff-base "${FORMAT_PACKAGES[@]}")
# To fuzz the answer check: clang with libFuzzer and its sanitizer run-times.
FUZZ_PACKAGES=(cmake clang-14 libclang-rt-14-dev)
# To test the Windows packages (scripts/test-windows-package), beside the Windows build's: the
# previous commit's checkout and the test itself.
WINDOWS_PACKAGE_TOOLS=(git python3)
# To run the benchmarks: a virtual X server watched through its DAMAGE extension, a desktop-like
# D-Bus session with the accessibility bus, Google Benchmark, and what a GNOME desktop brings to
# every Qt program: Qt's GTK theme (which Debian's Qt recommends) and Mesa's GL drivers.
BENCH_PACKAGES=(xvfb libxdamage-dev dbus-daemon dbus-bin at-spi2-core libbenchmark-dev qt6-gtk-platformtheme libgl1-mesa-dri)
# The web platform: to build the page and test it in the browsers: emscripten (whose optimiser needs
# acorn), the Liberation faces cut to WOFF2 by fonttools (with brotli), the three engines (Chromium
# with its WebDriver, Firefox ESR, which carries its own, WebKitGTK's with its WebDriver on a
# virtual X server) and Selenium to drive them; Chromium's setuid sandbox helper, which it needs
# where unprivileged user namespaces are off (a chroot, many containers) for a user without root.
# The screen reader in the page (tests/orca): a virtual X server driven by keys, a window manager, a
# D-Bus session with the accessibility bus, the screen reader with its speech server and the locale
# sources. npm, for axe-core, where node brings none of its own (web_npm_package below).
WEB_PACKAGES=(cmake make emscripten node-acorn uglifyjs fonts-liberation2 fonttools python3-brotli python3 chromium chromium-driver
    chromium-sandbox firefox-esr webkit2gtk-driver xvfb python3-selenium xauth xdotool openbox dbus at-spi2-core orca
    speech-dispatcher python3-speechd locales)
# To draw the task pictures and the icon again (tools/regenerate-resources).
TOOLS_PACKAGES=("${QT_PACKAGES[@]}" libfreetype-dev)

# The win32 platform: to build the Windows program and run its tests under Wine
# (scripts/test-windows): the mingw-w64 cross compiler, Wine with its own fonts (the frames'
# buttons), a virtual X server driven from outside, ImageMagick for the screenshots, Liberation for
# the stored faces, msitools, and a window manager with xprop to read what it lists.
WIN32_PACKAGES=(cmake make python3 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 fonts-wine
    fonts-liberation2 msitools wixl xvfb xauth xdotool imagemagick openbox x11-utils)

# The null platform: any C++ compiler. Every other platform's build has it built beside it.
NULL_PACKAGES=(cmake make g++)

# The lists that --print knows, by the name it takes.
PACKAGE_LISTS=(qt win32 web null display format test fuzz bench tools)

# npm, when no npm is on the PATH: Debian's nodejs comes without it, other builds of node with it.
web_npm_package() {
    command -v npm >/dev/null || echo npm
}

# Installs whichever of the named packages are missing: as root with apt-get; as anyone else it
# prints the one line to run as root and stops (a fresh machine has no package lists yet). That
# line is one command, `sh -c '...'`, so that it works as it stands in a root shell and with sudo
# put before it, where `apt-get update && apt-get install` would run its second half without root;
# it does not start with sudo itself, which a Debian installed with a root password lacks.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        [[ " ${missing[*]} " == *" $package "* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Kolmira needs Debian packages that are not installed. Run this line as root (with sudo before it, or in a root shell), then try again:" >&2
        echo "sh -c 'apt-get update && $install'"
        exit 1
    fi
    echo "Installing the missing Debian packages: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    $install
}

# Prints the packages of the named lists (build, test ...) on one line, each package once.
print_packages() {
    [ $# -gt 0 ] || { echo "Usage: scripts/packages.sh --print LIST... (the lists: ${PACKAGE_LISTS[*]})" >&2; return 2; }
    local name list=() package printed=()
    for name in "$@"; do
        if [[ " ${PACKAGE_LISTS[*]} " != *" $name "* ]]; then
            echo "No package list '$name'; the lists are: ${PACKAGE_LISTS[*]}" >&2
            return 2
        fi
        local -n named="${name^^}_PACKAGES"
        list+=("${named[@]}")
        unset -n named
    done
    for package in "${list[@]}"; do
        [[ " ${printed[*]} " == *" $package "* ]] || printed+=("$package")
    done
    echo "${printed[*]}"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    case "${1:-}" in
        --print) shift; print_packages "$@" ;;
        *) echo "Usage: scripts/packages.sh --print LIST... (the lists: ${PACKAGE_LISTS[*]})" >&2; exit 2 ;;
    esac
fi
