# SPDX-License-Identifier: GPL-3.0-or-later
# Which implementation of the platform layer the build compiles: a folder of platform/ beside the
# interface, whose platform.cmake sets up its toolkit and defines the hooks the build calls (the
# null platform's says which). Qt (Debian) is the default; the cross-builds' toolchain files under
# cmake/toolchains/ select theirs; null, which needs no toolkit, builds with any compiler.
set(KOLMIRA_PLATFORM qt CACHE STRING "The platform layer's implementation: the folder of platform/ that holds it")
file(GLOB kolmira_platforms RELATIVE ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/platform/*/platform.cmake)
list(TRANSFORM kolmira_platforms REPLACE "/platform\\.cmake$" "")
set_property(CACHE KOLMIRA_PLATFORM PROPERTY STRINGS ${kolmira_platforms})
if(NOT KOLMIRA_PLATFORM IN_LIST kolmira_platforms)
    message(FATAL_ERROR "KOLMIRA_PLATFORM=${KOLMIRA_PLATFORM}: platform/${KOLMIRA_PLATFORM} holds no implementation (no platform.cmake)")
endif()
include(${PROJECT_SOURCE_DIR}/platform/${KOLMIRA_PLATFORM}/platform.cmake)
