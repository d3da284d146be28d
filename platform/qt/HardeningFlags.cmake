# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's build flags, as dpkg-buildflags gives them to every package with all its hardening
# features on: stack protector, FORTIFY, format checks, read-only relocations bound at start.
# They go where CMake puts the CFLAGS/CXXFLAGS/LDFLAGS of the environment, before the build type's
# own flags, so the build type still decides the optimisation (as it does for any CMake project
# that debhelper builds) and flags given on the command line still come last.
#
# Left out of sanitizer builds, where FORTIFY makes AddressSanitizer miss errors or report false
# ones, and of Debug builds, which would get dpkg's -O2 with them (their own flags are only -g).
# KOLMIRA_HARDENED tells the packaging tests whether this build has Debian's flags.
#
# Without dpkg-buildflags (a system without dpkg) one status line says so, and the build takes the
# same hardening features from the compiler's own options, those of them it knows.
option(KOLMIRA_HARDENING "Build with Debian's hardening flags from dpkg-buildflags (dpkg-dev)" ON)

# The compiler's own options for Debian's hardening features, those that GCC and Clang know and
# this compiler takes. FORTIFY needs an optimising build type, and replaces whatever level the
# compiler would define itself.
function(kolmira_compiler_hardening cxx_out ld_out)
    set(cxxflags "")
    set(ldflags "")
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        include(CheckCXXCompilerFlag)
        include(CheckLinkerFlag)
        # The format checks are taken only together.
        set(CMAKE_REQUIRED_FLAGS -Wformat)
        foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat -Werror=format-security)
            string(MAKE_C_IDENTIFIER "kolmira_has${flag}" known)
            check_cxx_compiler_flag(${flag} ${known})
            if(${known})
                list(APPEND cxxflags ${flag})
            endif()
        endforeach()
        if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
            list(APPEND cxxflags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
        endif()
        foreach(flag -Wl,-z,relro -Wl,-z,now)
            string(MAKE_C_IDENTIFIER "kolmira_has${flag}" known)
            check_linker_flag(CXX ${flag} ${known})
            if(${known})
                list(APPEND ldflags ${flag})
            endif()
        endforeach()
    endif()
    list(JOIN cxxflags " " cxxflags)
    list(JOIN ldflags " " ldflags)
    set(${cxx_out} "${cxxflags}" PARENT_SCOPE)
    set(${ld_out} "${ldflags}" PARENT_SCOPE)
endfunction()

set(KOLMIRA_HARDENED OFF)
if(NOT KOLMIRA_HARDENING OR KOLMIRA_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT EXISTS "${DPKG_BUILDFLAGS}")
    kolmira_compiler_hardening(kolmira_cxxflags kolmira_ldflags)
    string(STRIP "${kolmira_cxxflags} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
    string(STRIP "${kolmira_ldflags} ${CMAKE_EXE_LINKER_FLAGS}" CMAKE_EXE_LINKER_FLAGS)
    string(STRIP "${kolmira_cxxflags} ${kolmira_ldflags}" kolmira_flags)
    if(NOT kolmira_flags)
        set(kolmira_flags "none")
    endif()
    message(STATUS "No dpkg-buildflags (dpkg-dev): hardening with the compiler's own flags: ${kolmira_flags}")
    return()
endif()

function(kolmira_buildflags out name)
    # Run from the source folder, so that its -ffile-prefix-map keeps this folder's path out of the
    # program.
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
