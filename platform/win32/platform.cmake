# SPDX-License-Identifier: GPL-3.0-or-later
# The toolkit of the Windows implementation: the Windows API itself, cross-built with mingw-w64
# (cmake/toolchains/mingw-w64-x86_64.cmake). Everything is linked statically, so the program is
# one Kolmira.exe that needs nothing but the system's own DLLs.
enable_language(RC)

# The version resource's numbers: the project version and the commit count of the package
# version (0.1.0+git20261218.42.e4d1eae gives 0,1,0,42), so a later build has a higher one.
set(KOLMIRA_VERSION_COUNT 0)
if(KOLMIRA_PACKAGE_VERSION MATCHES "\\+git[0-9]+\\.([0-9]+)\\.")
    set(KOLMIRA_VERSION_COUNT ${CMAKE_MATCH_1})
endif()

# Windows' own hardening: ASLR with high-entropy addresses, DEP, and the stack protector, whose
# run-time (libssp) is linked in statically with the rest.
add_compile_options(-fstack-protector-strong)
add_link_options(-static -static-libgcc -static-libstdc++ -fstack-protector-strong
    -Wl,--dynamicbase,--high-entropy-va,--nxcompat)
# Each section starts on a page in the file as in memory, so that a loader can map the program's
# pictures from the file page by page when they are shown; at the linker's usual 512 bytes Wine
# reads every section into memory at start, 2 MB of pictures the opening window does not show.
add_link_options(-Wl,--file-alignment=4096)
# Wide (UTF-16) Windows functions everywhere; the narrow ones would go through the code page.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# Finishes the program target: the resources (pictures, icon, manifest, version), the GUI
# subsystem, and the file name Kolmira.exe in the build's bin folder.
function(kolmira_platform_program target)
    include(${PROJECT_SOURCE_DIR}/resources/pictures.cmake)
    set(pictures "")
    foreach(file IN LISTS KOLMIRA_PICTURE_FILES)
        string(TOUPPER ${file} name)
        # windres joins adjacent strings across lines: a statement between keeps them apart.
        string(APPEND pictures "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL\n\"${name}\" BITMAP \"${PROJECT_SOURCE_DIR}/resources/${file}\"\n")
    endforeach()
    set(KOLMIRA_RC_PICTURES "${pictures}")
    set(KOLMIRA_RC_ICON "${PROJECT_SOURCE_DIR}/resources/icons/kolmira.ico")
    set(KOLMIRA_RC_MANIFEST "${PROJECT_SOURCE_DIR}/platform/win32/Kolmira.manifest")
    configure_file(${PROJECT_SOURCE_DIR}/platform/win32/Kolmira.rc.in ${PROJECT_BINARY_DIR}/Kolmira.rc @ONLY)
    # In the program itself, not the platform's library, from which the linker would leave it
    # out: nothing refers to the initialiser that sets where DLLs come from.
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/Kolmira.rc ${PROJECT_SOURCE_DIR}/platform/win32/SystemDllSearch.cpp)
    set_property(SOURCE ${PROJECT_BINARY_DIR}/Kolmira.rc APPEND PROPERTY OBJECT_DEPENDS
        ${KOLMIRA_RC_ICON} ${KOLMIRA_RC_MANIFEST})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME Kolmira SUFFIX .exe)
    # The shipped program carries no symbols: a third of its size otherwise.
    if(NOT CMAKE_BUILD_TYPE MATCHES "Debug|RelWithDebInfo")
        target_link_options(${target} PRIVATE -s)
    endif()
endfunction()

macro(kolmira_platform_parts)
endmacro()

# The drill's checks on the null platform under Wine, and the program's own tests.
macro(kolmira_platform_tests)
    add_subdirectory(portable)
    add_subdirectory(win32)
endmacro()
