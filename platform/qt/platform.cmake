# SPDX-License-Identifier: GPL-3.0-or-later
# The toolkit of the Qt implementation (Debian): Qt 6 Widgets, with Debian's hardening flags.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus)
qt_standard_project_setup()
# Every library of ours is static and Qt's are in the system's paths, so the installed program needs
# no search path of its own; the one the setup adds ($ORIGIN:$ORIGIN/../lib) would only make every
# start look in the install folders first.
set(CMAKE_INSTALL_RPATH "")
include(${CMAKE_CURRENT_LIST_DIR}/HardeningFlags.cmake)

# Finishes the program target: bin/Kolmira with bin/kolmira beside it, both installed.
function(kolmira_platform_program target)
    # The program's own code has nothing for moc or uic.
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E create_symlink Kolmira ${PROJECT_BINARY_DIR}/bin/kolmira
        VERBATIM)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_BINARY_DIR}/bin/kolmira DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The rest of the build: the pictures and the icon as Qt resources with the desktop's entry, the
# Debian package, and on request the developer's tools and the benchmarks, which run on this
# desktop. A macro, so that what these set reaches the tests.
macro(kolmira_platform_parts)
    add_subdirectory(${PROJECT_SOURCE_DIR}/resources)
    include(${PROJECT_SOURCE_DIR}/platform/qt/Packaging.cmake)
    if(KOLMIRA_BUILD_TOOLS)
        add_subdirectory(${PROJECT_SOURCE_DIR}/tools)
    endif()
    if(KOLMIRA_BUILD_BENCH)
        add_subdirectory(${PROJECT_SOURCE_DIR}/bench)
    endif()
endmacro()

# The folders of tests/ that test this build. Every test there is a QTest program, but for the
# portable checks, which run without Qt.
macro(kolmira_platform_tests)
    kolmira_require_test_tools("the test suite" PACKAGE Qt6Test qt6-base-dev)
    add_subdirectory(exercise)
    add_subdirectory(layering)
    add_subdirectory(platform-qt)
    add_subdirectory(portable)
    add_subdirectory(window)
    add_subdirectory(pictures)
    add_subdirectory(e2e)
    add_subdirectory(startup)
    add_subdirectory(soak)
    add_subdirectory(accessibility)
    add_subdirectory(orca)
    add_subdirectory(packaging)
    add_subdirectory(guide)
endmacro()
