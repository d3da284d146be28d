# SPDX-License-Identifier: GPL-3.0-or-later
# The task pictures, as the layout names them, and the densities each is drawn for (tools/ draws
# them): pictures/task1.bmp is the picture at 1, pictures/task1@1.5x.bmp its rendition at 1.5.
# Every platform takes its pictures from here: Qt's resources, the Windows resource script, the
# page's files and its table of them.
set(KOLMIRA_PICTURES
    pictures/task1.bmp
    pictures/task2.bmp
    pictures/task3.bmp
    pictures/task4.bmp
    pictures/task5.bmp
)
set(KOLMIRA_PICTURE_RATIOS 1 1.25 1.5 1.75 2 2.5 3)

# Sets `out` to the file among the resources of `picture` drawn for `ratio`.
function(kolmira_picture_rendition picture ratio out)
    if(ratio STREQUAL "1")
        set(${out} ${picture} PARENT_SCOPE)
    else()
        string(REGEX REPLACE "\\.bmp$" "@${ratio}x.bmp" file ${picture})
        set(${out} ${file} PARENT_SCOPE)
    endif()
endfunction()

# Every file, each picture's renditions after it.
set(KOLMIRA_PICTURE_FILES)
foreach(picture IN LISTS KOLMIRA_PICTURES)
    foreach(ratio IN LISTS KOLMIRA_PICTURE_RATIOS)
        kolmira_picture_rendition(${picture} ${ratio} file)
        list(APPEND KOLMIRA_PICTURE_FILES ${file})
    endforeach()
endforeach()

# A picture drawn but not listed would be left out of every program, one listed but not drawn
# found missing only by the build of one of them.
file(GLOB kolmira_drawn RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/pictures/*)
set(kolmira_unlisted ${kolmira_drawn})
list(REMOVE_ITEM kolmira_unlisted ${KOLMIRA_PICTURE_FILES})
set(kolmira_undrawn ${KOLMIRA_PICTURE_FILES})
list(REMOVE_ITEM kolmira_undrawn ${kolmira_drawn})
if(kolmira_unlisted)
    list(JOIN kolmira_unlisted ", " shown)
    message(FATAL_ERROR "resources/ holds ${shown}, which resources/pictures.cmake does not list")
endif()
if(kolmira_undrawn)
    list(JOIN kolmira_undrawn ", " shown)
    message(FATAL_ERROR "resources/pictures.cmake lists ${shown}, which resources/ does not hold")
endif()
