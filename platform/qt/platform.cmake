# SPDX-License-Identifier: GPL-3.0-or-later
# The toolkit of the Qt implementation (Debian): Qt 6 Widgets, with Debian's hardening flags.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus)
qt_standard_project_setup()
# Every library of ours is static and Qt's are in the system's paths, so the installed program needs
# no search path of its own; the one the setup adds ($ORIGIN:$ORIGIN/../lib) would only make every
# start look in the install folders first.
set(CMAKE_INSTALL_RPATH "")
include(${PROJECT_SOURCE_DIR}/cmake/HardeningFlags.cmake)
