# SPDX-License-Identifier: GPL-3.0-or-later
# The null platform has no toolkit to set up. Its program builds and runs, showing nothing: the
# start-up and the window are built and the loop returns at once.
#
# Every platform's platform.cmake sets up its toolkit, for the whole build, and defines what the
# build above the platforms asks of it:
#   kolmira_platform_program(target)  finishes the program target (its resources, its file name,
#                                     its install), from app/;
#   kolmira_platform_parts()          adds the rest of its build (its resources, its packages), from
#                                     the top; a macro, so that what it sets reaches the tests;
#   kolmira_platform_tests()          adds the folders of tests/ that test its build, from tests/;
#                                     a macro, so that a test tool's return() leaves tests/.
function(kolmira_platform_program target)
endfunction()

macro(kolmira_platform_parts)
endmacro()

# The drill's checks on the null platform are all its tests.
macro(kolmira_platform_tests)
    add_subdirectory(portable)
endmacro()
