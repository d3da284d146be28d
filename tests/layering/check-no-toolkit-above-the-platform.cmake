# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the code above the platform layer's implementations could see a toolkit: the window,
# the program's entry, the logic and the layer's interface include no toolkit header and no file
# of an implementation, and no compile command of theirs names a Qt include path; nor does the build
# above the implementations name one of them.
#   cmake -DSOURCE_DIR=<source tree> -DCOMPILE_COMMANDS=<compile_commands.json> -P <this file>
set(portable_folders app exercise platform window)
set(failures "")

foreach(folder ${portable_folders})
    file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(line MATCHES "<(Q[A-Za-z]+|Qt[A-Za-z]*/|qt6/|windows\\.h|emscripten)" OR line MATCHES "\"platform/[a-z0-9]+/")
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                list(APPEND failures "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

file(READ ${COMPILE_COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(checked 0)
foreach(index RANGE ${last})
    string(JSON file GET "${commands}" ${index} file)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    # The interface is platform/ itself; its subfolders are the implementations.
    if(NOT shown MATCHES "^(app|exercise|window)/[^/]+$" AND NOT shown MATCHES "^platform/[^/]+$")
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    string(JSON command GET "${commands}" ${index} command)
    if(command MATCHES "[-]I[^ ]*[Qq]t6|-isystem [^ ]*[Qq]t6")
        list(APPEND failures "${shown} is compiled with a Qt include path")
    endif()
endforeach()
if(checked EQUAL 0)
    list(APPEND failures "no compile command of app/, exercise/, platform/ or window/ in ${COMPILE_COMMANDS}")
endif()

# Nor does the build above the platforms name one, or its toolkit: each platform's build is in its
# folder, and the build calls its platform.cmake's hooks. cmake/Platform.cmake names the default.
file(GLOB implementations RELATIVE ${SOURCE_DIR}/platform ${SOURCE_DIR}/platform/*/platform.cmake)
list(TRANSFORM implementations REPLACE "/platform\\.cmake$" "")
foreach(build CMakeLists.txt app/CMakeLists.txt tests/CMakeLists.txt)
    file(STRINGS ${SOURCE_DIR}/${build} lines)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" code "${line}")
        string(TOLOWER "${code}" code)
        foreach(name IN LISTS implementations ITEMS qt6 emscripten mingw automoc)
            if(code MATCHES "(^|[^a-z0-9_])${name}([^a-z0-9_]|$)")
                list(APPEND failures "${build} names ${name}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " shown)
    message(FATAL_ERROR "A toolkit or a platform reaches above the platform layer's implementations:\n  ${shown}")
endif()
message(STATUS "${checked} files above the implementations compile without a toolkit")
