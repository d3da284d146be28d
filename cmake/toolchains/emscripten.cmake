# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build: Debian's emscripten, with the platform layer of platform/web.
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake
set(KOLMIRA_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where Debian's emscripten lives")
set(KOLMIRA_PLATFORM web CACHE STRING "The platform layer's implementation: the folder of platform/ that holds it")

# emscripten's optimiser runs on node and needs acorn, which Debian has in its own module folder;
# a node other than Debian's does not look there by itself. Debian's package comes with its
# system libraries built (libc++ with exceptions among them) and frozen, so the build only reads
# that cache; its temporary files stay in the build folder.
set(kolmira_emscripten_dir ${CMAKE_BINARY_DIR}/emscripten)
file(MAKE_DIRECTORY ${kolmira_emscripten_dir}/tmp)
file(WRITE ${kolmira_emscripten_dir}/config
    "EMSCRIPTEN_ROOT = '${KOLMIRA_EMSCRIPTEN_ROOT}'\n"
    "LLVM_ROOT = '/usr/bin'\n"
    "BINARYEN_ROOT = '/usr'\n"
    "NODE_JS = '/usr/bin/node'\n"
    "CACHE = '${KOLMIRA_EMSCRIPTEN_ROOT}/cache'\n"
    "FROZEN_CACHE = True\n"
    "TEMP_DIR = '${kolmira_emscripten_dir}/tmp'\n"
    "LLVM_ADD_VERSION = '14'\n"
    "CLANG_ADD_VERSION = '14'\n")
set(ENV{EM_CONFIG} ${kolmira_emscripten_dir}/config)
set(ENV{NODE_PATH} /usr/share/nodejs)
# The same for every compile and link that the build tool starts.
set(kolmira_emscripten_environment env EM_CONFIG=${kolmira_emscripten_dir}/config NODE_PATH=/usr/share/nodejs
    TMPDIR=${kolmira_emscripten_dir}/tmp)
set(CMAKE_CXX_COMPILER_LAUNCHER ${kolmira_emscripten_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${kolmira_emscripten_environment})

include(${KOLMIRA_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The answer check reports a failed conversion by an exception, which the application catches.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
