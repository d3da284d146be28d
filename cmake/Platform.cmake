# SPDX-License-Identifier: GPL-3.0-or-later
# Which implementation of the platform layer the build compiles: a folder of platform/ beside the
# interface. Qt on Debian is the only one so far.
set(KOLMIRA_PLATFORM qt CACHE STRING "The platform layer's implementation: the folder of platform/ that holds it")
set_property(CACHE KOLMIRA_PLATFORM PROPERTY STRINGS qt)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/platform/${KOLMIRA_PLATFORM}/CMakeLists.txt)
    message(FATAL_ERROR "KOLMIRA_PLATFORM=${KOLMIRA_PLATFORM}: platform/${KOLMIRA_PLATFORM} holds no implementation")
endif()
