# SPDX-License-Identifier: GPL-3.0-or-later
# Which implementation of the platform layer the build compiles: a folder of platform/ beside the
# interface, with its toolkit's set-up in cmake/platforms/<name>.cmake. Qt (Debian) is the default;
# win32 and web are cross-builds that their toolchain file under cmake/toolchains/ selects; null,
# which needs no toolkit, builds with any compiler.
set(KOLMIRA_PLATFORM qt CACHE STRING "The platform layer's implementation: the folder of platform/ that holds it")
set_property(CACHE KOLMIRA_PLATFORM PROPERTY STRINGS qt win32 web null)
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/platform/${KOLMIRA_PLATFORM}/CMakeLists.txt)
    message(FATAL_ERROR "KOLMIRA_PLATFORM=${KOLMIRA_PLATFORM}: platform/${KOLMIRA_PLATFORM} holds no implementation")
endif()
include(${PROJECT_SOURCE_DIR}/cmake/platforms/${KOLMIRA_PLATFORM}.cmake)
