# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's build flags, as dpkg-buildflags gives them to every package with all its hardening
# features on: stack protector, FORTIFY, format checks, read-only relocations bound at start.
# They go where CMake puts the CFLAGS/CXXFLAGS/LDFLAGS of the environment, before the build type's
# own flags, so the build type still decides the optimisation (as it does for any CMake project
# that debhelper builds) and flags given on the command line still come last.
#
# Left out of sanitizer builds, where FORTIFY makes AddressSanitizer miss errors or report false
# ones, and of Debug builds, which would get dpkg's -O2 with them (their own flags are only -g).
# KOLMIRA_HARDENED tells the packaging tests whether this build is hardened.
option(KOLMIRA_HARDENING "Build with Debian's hardening flags from dpkg-buildflags (dpkg-dev)" ON)

set(KOLMIRA_HARDENED OFF)
if(KOLMIRA_HARDENING AND NOT KOLMIRA_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    function(kolmira_buildflags out name)
        # Run from the source folder, so that its -ffile-prefix-map keeps this folder's path out of
        # the program.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${name}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        set(${out} "${flags}" PARENT_SCOPE)
    endfunction()
    kolmira_buildflags(kolmira_cppflags CPPFLAGS)
    kolmira_buildflags(kolmira_cxxflags CXXFLAGS)
    kolmira_buildflags(kolmira_ldflags LDFLAGS)
    string(STRIP "${kolmira_cppflags} ${kolmira_cxxflags} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
    string(STRIP "${kolmira_ldflags} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)
    set(KOLMIRA_HARDENED ON)
    message(STATUS "Debian's hardening flags: ${kolmira_cppflags} ${kolmira_cxxflags} ${kolmira_ldflags}")
endif()
