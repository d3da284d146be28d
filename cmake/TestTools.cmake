# SPDX-License-Identifier: GPL-3.0-or-later
# The tools that tests need beyond the build packages. A test whose tools are missing is left out
# at configure with one status line that names the Debian packages to install; with
# KOLMIRA_REQUIRE_TEST_TOOLS on (scripts/test sets it) a missing tool fails the configure instead,
# so that no test is ever skipped there.
#
# Each tool is a kind, a name and the Debian package that brings it:
#   PROGRAM <VAR> <program> <package>   find_program(<VAR> <program>); ${<VAR>} is its path
#   PACKAGE <Name> <package>            find_package(<Name> QUIET), found when <Name>_FOUND
#   PYTHON_MODULE <module> <package>    ${KOLMIRA_TEST_PYTHON} can import <module>
#   QT_PLUGIN <VAR> <folder/file> <package>  a plugin in Qt's plugin folder; ${<VAR>} is its path
#   FILE <path> <package>               a data file the test reads, such as a locale's source
#
# kolmira_find_test_tools(<result-var> <what> <tool>...) sets <result-var> to TRUE when every tool
# is there, for a folder that leaves out one test of several:
#   kolmira_find_test_tools(have_openbox tst_e2e_framed PROGRAM OPENBOX openbox openbox)
#   if(have_openbox) ... endif()
# kolmira_require_test_tools(<what> <tool>...) leaves the rest of the calling folder out when one is
# missing, for a folder whose every test needs them:
#   kolmira_require_test_tools("the end-to-end tests" PROGRAM XDOTOOL xdotool xdotool PACKAGE X11 libx11-dev)

# Debian's own interpreter: it has the GObject bindings that Debian's Python packages install,
# whatever python3 comes first on PATH.
set(KOLMIRA_TEST_PYTHON /usr/bin/python3 CACHE FILEPATH "Python interpreter of the tests that drive AT-SPI")

function(kolmira_find_test_tools result what)
    set(missing_tools "")
    set(missing_packages "")
    set(arguments ${ARGN})
    while(arguments)
        list(POP_FRONT arguments kind)
        unset(package)
        if(kind STREQUAL "PROGRAM")
            list(POP_FRONT arguments variable program package)
            # Helpers such as the accessibility bus launcher are installed outside PATH.
            find_program(${variable} ${program} PATHS /usr/libexec)
            set(found "${${variable}}")
            set(tool ${program})
        elseif(kind STREQUAL "PACKAGE")
            list(POP_FRONT arguments name package)
            find_package(${name} QUIET)
            set(found "${${name}_FOUND}")
            set(tool ${name})
        elseif(kind STREQUAL "PYTHON_MODULE")
            list(POP_FRONT arguments module package)
            execute_process(COMMAND ${KOLMIRA_TEST_PYTHON} -c "import ${module}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
            if(status EQUAL 0)
                set(found TRUE)
            else()
                set(found FALSE)
            endif()
            set(tool "${module} for ${KOLMIRA_TEST_PYTHON}")
        elseif(kind STREQUAL "QT_PLUGIN")
            list(POP_FRONT arguments variable plugin package)
            get_filename_component(plugin_folder ${plugin} DIRECTORY)
            get_filename_component(plugin_file ${plugin} NAME)
            find_file(${variable} ${plugin_file} PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin_folder}
                NO_DEFAULT_PATH)
            set(found "${${variable}}")
            set(tool "Qt's ${plugin}")
        elseif(kind STREQUAL "FILE")
            list(POP_FRONT arguments path package)
            if(EXISTS ${path})
                set(found TRUE)
            else()
                set(found FALSE)
            endif()
            set(tool ${path})
        else()
            message(FATAL_ERROR "kolmira_find_test_tools: '${kind}' is not PROGRAM, PACKAGE, PYTHON_MODULE, QT_PLUGIN or FILE")
        endif()
        if(NOT package)
            message(FATAL_ERROR "kolmira_find_test_tools: ${kind} ${tool} names no Debian package")
        endif()
        if(NOT found)
            list(APPEND missing_tools ${tool})
            list(APPEND missing_packages ${package})
        endif()
    endwhile()

    if(NOT missing_tools)
        set(${result} TRUE PARENT_SCOPE)
        return()
    endif()
    list(REMOVE_DUPLICATES missing_packages)
    list(JOIN missing_tools ", " tools)
    list(JOIN missing_packages " " packages)
    if(KOLMIRA_REQUIRE_TEST_TOOLS)
        # The configure goes on to name every missing tool, then fails without generating.
        message(SEND_ERROR "${what}: ${tools} not found, and KOLMIRA_REQUIRE_TEST_TOOLS is on; "
            "install: apt-get install ${packages}")
    else()
        message(STATUS "Skipping ${what}: ${tools} not found; install: apt-get install ${packages}")
    endif()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# A macro, so that its return() leaves the folder that calls it.
macro(kolmira_require_test_tools what)
    kolmira_find_test_tools(_kolmira_test_tools_found "${what}" ${ARGN})
    if(NOT _kolmira_test_tools_found)
        return()
    endif()
endmacro()
