# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack -G DEB in a build folder; scripts/package does it for a release build.
set(KOLMIRA_MAINTAINER "Kolmira developers <developers@kolmira.org>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolmira)
set(CPACK_PACKAGE_VERSION ${KOLMIRA_PACKAGE_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill in operations on ordered pairs of numbers, in Slovak")
set(CPACK_PACKAGE_DESCRIPTION [[
Each task defines an operation on ordered pairs [a, b] by a formula and shows
two random operands. The pupil computes the result, types it in and has it
checked; after a wrong answer the pupil tries again, as often as needed.

The program is in Slovak, needs no network, keeps no settings and stores
nothing. It can be used entirely from the keyboard and with a screen reader.]])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KOLMIRA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces that stand in for the stored fonts, and the distribution's default sans face that Qt's
# own message boxes and menus take (without one, fontconfig falls back to a monospace face);
# nothing links to them, so shlibdeps cannot see them. A test draws with these alone.
set(KOLMIRA_FONT_PACKAGES fonts-liberation2 fonts-dejavu-core)
list(JOIN KOLMIRA_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# What Debian asks of every package's documentation folder: the copyright and the changelog.
set(doc_dir ${PROJECT_BINARY_DIR}/package-doc)
file(WRITE ${doc_dir}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Kolmira

Files: *
Copyright: 2026 Kolmira developers
License: GPL-3+

License: GPL-3+
 This program is free software: you can redistribute it and/or modify it under
 the terms of the GNU General Public License as published by the Free Software
 Foundation, either version 3 of the License, or (at your option) any later
 version.
 .
 This program is distributed in the hope that it will be useful, but WITHOUT
 ANY WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS
 FOR A PARTICULAR PURPOSE. See the GNU General Public License for more details.
 .
 On Debian systems, the complete text of the GNU General Public License
 version 3 can be found in \"/usr/share/common-licenses/GPL-3\".
")
file(WRITE ${doc_dir}/changelog
"kolmira (${KOLMIRA_PACKAGE_VERSION}) unstable; urgency=medium

  * Built from the source as it stands at this version.

 -- ${KOLMIRA_MAINTAINER}  ${KOLMIRA_RELEASE_TIMESTAMP}
")
# gzip -n leaves the name and time out of the header, so the package is the same on each build.
execute_process(COMMAND gzip -9nf ${doc_dir}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A manual page under each name the program has in bin/: the English one, and the Slovak one
# where `man -L sk` looks.
foreach(manual_language IN ITEMS en sk)
    if(manual_language STREQUAL en)
        set(manual ${PROJECT_SOURCE_DIR}/docs/kolmira.1)
        set(manual_dir ${doc_dir})
        set(manual_destination ${CMAKE_INSTALL_MANDIR}/man1)
    else()
        set(manual ${PROJECT_SOURCE_DIR}/docs/kolmira.${manual_language}.1)
        set(manual_dir ${doc_dir}/${manual_language})
        set(manual_destination ${CMAKE_INSTALL_MANDIR}/${manual_language}/man1)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manual})
    file(MAKE_DIRECTORY ${manual_dir})
    execute_process(COMMAND gzip -9nc ${manual} OUTPUT_FILE ${manual_dir}/kolmira.1.gz COMMAND_ERROR_IS_FATAL ANY)
    file(CREATE_LINK kolmira.1.gz ${manual_dir}/Kolmira.1.gz SYMBOLIC)
    install(FILES ${manual_dir}/kolmira.1.gz ${manual_dir}/Kolmira.1.gz DESTINATION ${manual_destination})
endforeach()

# The guide for the teacher and the pupils, in Slovak, with the picture the pupils' page shows.
install(FILES ${PROJECT_SOURCE_DIR}/docs/navod.md ${PROJECT_SOURCE_DIR}/docs/navod-pre-ziakov.md
    ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
