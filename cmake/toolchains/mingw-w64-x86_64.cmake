# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the Windows program (64-bit) with Debian's mingw-w64, its POSIX-threads flavour,
# whose standard library has std::thread and friends. Selects the win32 platform layer.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kolmira_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kolmira_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kolmira_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kolmira_mingw}-windres)

# Test programs built here run under Wine, as ctest starts them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

set(CMAKE_FIND_ROOT_PATH /usr/${kolmira_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(KOLMIRA_PLATFORM win32 CACHE STRING "The platform layer's implementation: the folder of platform/ that holds it")
