# SPDX-License-Identifier: GPL-3.0-or-later
# A blind pupil does the drill in the page with the real screen reader, in real browser windows on
# a real X server, keyboard only: one test for each engine the screen reader reads pages in. The
# page's build includes it (tests/web), as only that build has the page.
kolmira_find_test_tools(have_page_screen_reader_tools "the page's screen reader tests (tests/orca)"
    PROGRAM XVFB_RUN xvfb-run xvfb
    PROGRAM XAUTH xauth xauth
    PROGRAM XDOTOOL xdotool xdotool
    PROGRAM OPENBOX openbox openbox
    PROGRAM DBUS_DAEMON dbus-daemon dbus
    PROGRAM ATSPI_BUS_LAUNCHER at-spi-bus-launcher at-spi2-core
    PROGRAM SPEECH_DISPATCHER speech-dispatcher speech-dispatcher
    PROGRAM CHROMIUM chromium chromium
    PROGRAM FIREFOX firefox-esr firefox-esr
    FILE /usr/share/i18n/locales/sk_SK locales
    PYTHON_MODULE orca orca
    PYTHON_MODULE speechd python3-speechd)

if(have_page_screen_reader_tools)
    # Each its own range of display numbers, so that they never race each other or the other X
    # tests for one.
    foreach(engine_and_display chromium:182 firefox:186)
        string(REPLACE ":" ";" engine_and_display ${engine_and_display})
        list(GET engine_and_display 0 engine)
        list(GET engine_and_display 1 display)
        if(engine STREQUAL "chromium")
            set(browser ${CHROMIUM})
        else()
            set(browser ${FIREFOX})
        endif()
        add_test(NAME tst_page_orca_${engine}
            COMMAND ${XVFB_RUN} --server-num=${display} --auto-servernum --server-args=-screen\ 0\ 1280x1024x24
                ${KOLMIRA_TEST_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/tst_page_orca.py
                --page ${KOLMIRA_WEB_DIR} --engine ${engine} --browser ${browser}
                --artifacts ${PROJECT_BINARY_DIR}/test-artifacts
                --xdotool ${XDOTOOL} --window-manager ${OPENBOX})
        set_tests_properties(tst_page_orca_${engine} PROPERTIES TIMEOUT 300)
    endforeach()
endif()
