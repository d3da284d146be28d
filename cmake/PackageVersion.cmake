# SPDX-License-Identifier: GPL-3.0-or-later
# The version every build carries, so that a package built from a later commit replaces an earlier
# one: the project version, then the commit's date in UTC, the number of commits up to it and its
# short hash, as 0.1.0+git20261218.42.e4d1eae. dpkg compares the digit runs as numbers, so the date
# decides first and the count next; the hash only tells which commit it was.
#
# Sets KOLMIRA_PACKAGE_VERSION, KOLMIRA_RELEASE_DATE (2026-12-18, the metainfo's form) and
# KOLMIRA_RELEASE_TIMESTAMP (RFC 2822, the changelog's form). A source tree that is not the top of
# a git checkout (an unpacked archive, or a folder inside some other repository) carries the
# project version alone, dated SOURCE_DATE_EPOCH when that is set and the day of the build if not.
# A shallow checkout fails the configure: it has too few commits to count.

find_package(Git QUIET)

function(kolmira_git out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${GIT_EXECUTABLE} ${ARGN}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0)
        set(output "")
    endif()
    set(${out} "${output}" PARENT_SCOPE)
endfunction()

set(kolmira_git_top "")
if(GIT_FOUND)
    kolmira_git(kolmira_git_top rev-parse --show-toplevel)
endif()
if(kolmira_git_top)
    file(REAL_PATH "${kolmira_git_top}" kolmira_git_top)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" kolmira_source_top)
    if(NOT kolmira_git_top STREQUAL kolmira_source_top)
        set(kolmira_git_top "")
    endif()
endif()
# A shallow clone (git clone --depth, as many CI checkouts are) counts only the commits it has,
# which would make a version that sorts below its parent's: such a build could not replace an
# older install. Its history has to be fetched whole first.
if(kolmira_git_top)
    kolmira_git(kolmira_shallow rev-parse --is-shallow-repository)
    if(kolmira_shallow STREQUAL "true")
        # The leading space keeps CMake from breaking the line.
        message(FATAL_ERROR " This git checkout is shallow: its count of commits, and so Kolmira's version, would be too low for its packages to replace older ones. Deepen it with `git -C ${PROJECT_SOURCE_DIR} fetch --unshallow` and configure again.")
    endif()
    kolmira_git(kolmira_commit_day log -1 --format=%cd --date=format-local:%Y%m%d)
    kolmira_git(KOLMIRA_RELEASE_DATE log -1 --format=%cd --date=format-local:%Y-%m-%d)
    kolmira_git(KOLMIRA_RELEASE_TIMESTAMP log -1 --format=%cd "--date=format-local:%a, %d %b %Y %H:%M:%S +0000")
    kolmira_git(kolmira_commit_count rev-list --count HEAD)
    kolmira_git(kolmira_commit_hash rev-parse --short=7 HEAD)
endif()

if(kolmira_git_top AND kolmira_commit_day AND kolmira_commit_count AND kolmira_commit_hash)
    set(KOLMIRA_PACKAGE_VERSION
        "${PROJECT_VERSION}+git${kolmira_commit_day}.${kolmira_commit_count}.${kolmira_commit_hash}")

    # A new commit or a checkout changes the version: the next build configures again.
    foreach(path HEAD logs/HEAD)
        kolmira_git(kolmira_git_path rev-parse --git-path ${path})
        if(kolmira_git_path)
            cmake_path(ABSOLUTE_PATH kolmira_git_path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            if(EXISTS ${kolmira_git_path})
                set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kolmira_git_path})
            endif()
        endif()
    endforeach()
else()
    set(KOLMIRA_PACKAGE_VERSION ${PROJECT_VERSION})
    # string(TIMESTAMP) takes SOURCE_DATE_EPOCH when it is set.
    string(TIMESTAMP KOLMIRA_RELEASE_DATE "%Y-%m-%d" UTC)
    string(TIMESTAMP KOLMIRA_RELEASE_TIMESTAMP "%a, %d %b %Y %H:%M:%S +0000" UTC)
    message(STATUS "Not a git checkout: version ${KOLMIRA_PACKAGE_VERSION}, dated ${KOLMIRA_RELEASE_DATE}")
endif()
message(STATUS "Kolmira ${KOLMIRA_PACKAGE_VERSION}")
