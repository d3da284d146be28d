# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the other scripts: the Debian packages Kolmira needs, and how they get installed.

# To build and run the program.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev fonts-liberation2)
# To run the tests: a virtual X server and what drives it from outside.
TEST_PACKAGES=(xvfb xauth xdotool libx11-dev)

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
