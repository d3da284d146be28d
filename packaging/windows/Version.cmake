# SPDX-License-Identifier: GPL-3.0-or-later
# Writes what identifies the Windows packages, as wixl defines, one a line, to a file: the version
# every build carries (cmake/PackageVersion.cmake), the MSI's numeric form of it, the MSI's product
# code and its upgrade code. Run from the top of the tree:
#   cmake -DOUTPUT=<file> [-DSTAMP=<version>] -P packaging/windows/Version.cmake
# STAMP gives the packages that version in place of the tree's own (the upgrade test makes an older
# package from the same tree so).
#
# An MSI compares major.minor.build, each a number (at most 255, 255 and 65535). The build field is
# the number of commits, which grows with every commit, so each commit's MSI replaces the one
# before: 0.1.0+git20261219.153.abc1234 is 0.1.153. A tree that is not a git checkout is 0.1.0,
# below every commit's.
cmake_minimum_required(VERSION 3.25)
if(NOT OUTPUT)
    message(FATAL_ERROR "Name the file to write: -DOUTPUT=<file>")
endif()
# In script mode the current folder is the one it was started from: the top of the tree.
set(KOLMIRA_SOURCE ${CMAKE_CURRENT_SOURCE_DIR})

# The project's version as the top CMakeLists.txt declares it.
file(STRINGS ${KOLMIRA_SOURCE}/CMakeLists.txt declaration REGEX "^project\\(kolmira VERSION ")
if(NOT declaration MATCHES "VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)")
    message(FATAL_ERROR "No project(kolmira VERSION x.y.z) in ${KOLMIRA_SOURCE}/CMakeLists.txt")
endif()
set(PROJECT_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
set(PROJECT_SOURCE_DIR ${KOLMIRA_SOURCE})

# PackageVersion.cmake also has a build folder configure again after a new commit; a script has no
# build folder, and set_property refuses that scope here.
macro(set_property scope)
    if(NOT "${scope}" STREQUAL "DIRECTORY")
        _set_property(${scope} ${ARGN})
    endif()
endmacro()
include(${KOLMIRA_SOURCE}/cmake/PackageVersion.cmake)
if(STAMP)
    set(KOLMIRA_PACKAGE_VERSION ${STAMP})
endif()

if(NOT KOLMIRA_PACKAGE_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.[0-9]+(\\+git[0-9]+\\.([0-9]+)\\.)?")
    message(FATAL_ERROR "${KOLMIRA_PACKAGE_VERSION} is not a version of the form 0.1.0+git20261219.153.abc1234")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(build 0)
if(CMAKE_MATCH_4)
    set(build ${CMAKE_MATCH_4})
endif()
if(major GREATER 255 OR minor GREATER 255 OR build GREATER 65535)
    message(FATAL_ERROR "${KOLMIRA_PACKAGE_VERSION} has no MSI form: ${major}.${minor}.${build} is too large")
endif()

# The upgrade code never changes: every Kolmira MSI is a version of one product, so a newer one
# replaces whichever Kolmira is installed. The product code is one per version, drawn from it: a
# rebuild of the same version is the same product and never a second entry beside it.
set(upgrade_code 1F07ABE1-6914-42B1-9B69-AB859FF0377E)
string(UUID product_code NAMESPACE ${upgrade_code} NAME ${KOLMIRA_PACKAGE_VERSION} TYPE SHA1 UPPER)
file(WRITE ${OUTPUT} "PackageVersion=${KOLMIRA_PACKAGE_VERSION}
Version=${major}.${minor}.${build}
ProductCode=${product_code}
UpgradeCode=${upgrade_code}
")
