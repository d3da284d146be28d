# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: the Debian packages Kolmira needs, and how they get installed.

# To build and run the program.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev fonts-liberation2 fontconfig)
# To run the tests: a virtual X server and what drives it from outside, an accessibility bus and
# client, the screen reader with its speech server and the locale sources, and the desktop and Debian validators.
TEST_PACKAGES=(xvfb xauth xdotool openbox libx11-dev dbus at-spi2-core python3-pyatspi orca speech-dispatcher python3-speechd locales desktop-file-utils appstream lintian dpkg-dev file)
# To fuzz the answer check: clang with libFuzzer and its sanitizer run-times.
FUZZ_PACKAGES=(cmake clang-14 libclang-rt-14-dev)
# To run the benchmarks: a virtual X server watched through its DAMAGE, XFIXES and XTEST
# extensions, a desktop-like D-Bus session with the accessibility bus, and Google Benchmark.
BENCH_PACKAGES=(xvfb libx11-dev libxdamage-dev libxfixes-dev libxtst-dev dbus-daemon dbus-bin at-spi2-core libbenchmark-dev)

# Installs whichever of the named packages are missing: as root with apt-get; as anyone else it
# prints the one line to run as root and stops.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Kolmira needs Debian packages that are not installed. Run this as root, then try again:" >&2
        echo "$install"
        exit 1
    fi
    echo "Installing the missing Debian packages: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    $install
}
