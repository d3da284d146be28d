# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's set-up: emscripten compiles the program into a page of static files in
# ${PROJECT_BINARY_DIR}/web, which any web server, or a folder opened from file://, serves.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "KOLMIRA_PLATFORM=web is built with emscripten: -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The page's faces: the Liberation ones of the desktop, cut to the letters the page writes and
# compressed as WOFF2 (fonttools, with python3-brotli).
find_program(KOLMIRA_PYFTSUBSET pyftsubset REQUIRED)
find_path(KOLMIRA_LIBERATION_DIR LiberationSerif-Regular.ttf REQUIRED
    PATHS /usr/share/fonts/truetype/liberation2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(KOLMIRA_WEB_DIR ${PROJECT_BINARY_DIR}/web)

# The pictures and their renditions, as PNG files of the page: "pictures/task1@1.5x.bmp" of the
# resources is the page's "pictures/task1@1.5x.png". The platform layer finds them through a table
# written from the same list (PageRenditions.cpp).
file(GLOB kolmira_web_bitmaps RELATIVE ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/resources/pictures/*.bmp)
set(kolmira_web_stems)
foreach(bitmap IN LISTS kolmira_web_bitmaps)
    if(NOT bitmap MATCHES "^pictures/([^@]+)(@([0-9.]+)x)?\\.bmp$")
        message(FATAL_ERROR "resources/${bitmap}: a picture is named as task1.bmp, a rendition as task1@1.5x.bmp")
    endif()
    set(stem ${CMAKE_MATCH_1})
    set(ratio 1)
    if(CMAKE_MATCH_3)
        set(ratio ${CMAKE_MATCH_3})
    endif()
    string(REGEX REPLACE "\\.bmp$" ".png" page_file ${bitmap})
    list(APPEND kolmira_web_stems ${stem})
    list(APPEND kolmira_web_renditions_${stem} "{${ratio}, \"${page_file}\"}")
endforeach()
list(REMOVE_DUPLICATES kolmira_web_stems)
set(kolmira_web_table)
set(kolmira_web_entries)
foreach(stem IN LISTS kolmira_web_stems)
    string(MAKE_C_IDENTIFIER ${stem} identifier)
    list(JOIN kolmira_web_renditions_${stem} ", " renditions)
    string(APPEND kolmira_web_table "constexpr PageRendition ${identifier}[] = {${renditions}};\n")
    string(APPEND kolmira_web_entries "    {\"pictures/${stem}.bmp\", ${identifier}},\n")
endforeach()
set(KOLMIRA_WEB_RENDITIONS_SOURCE ${PROJECT_BINARY_DIR}/generated/PageRenditions.cpp)
file(CONFIGURE OUTPUT ${KOLMIRA_WEB_RENDITIONS_SOURCE} @ONLY CONTENT
"// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the build from the pictures it puts in the page.
#include \"platform/web/PageRenditions.h\"

namespace {

@kolmira_web_table@
struct PictureFiles {
    std::string_view picture;
    std::span<const PageRendition> renditions;
};

constexpr PictureFiles Pictures[] = {
@kolmira_web_entries@};

} // namespace

std::span<const PageRendition> pageRenditionsOf(std::string_view picture)
{
    for (const PictureFiles &files : Pictures) {
        if (files.picture == picture)
            return files.renditions;
    }
    return {};
}
")

# Makes `target` the page's script and gathers the page around it in ${KOLMIRA_WEB_DIR}.
function(kolmira_platform_program target)
    set(sources ${PROJECT_SOURCE_DIR}/platform/web)
    # One file holds the script and the program: a page opened from file:// may load scripts and
    # pictures, but not fetch a separate .wasm.
    target_link_options(${target} PRIVATE
        -sSINGLE_FILE=1 -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
        -lembind --pre-js ${sources}/page.js)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME kolmira
        SUFFIX .js
        RUNTIME_OUTPUT_DIRECTORY ${KOLMIRA_WEB_DIR}
        LINK_DEPENDS ${sources}/page.js)

    set(page_files)
    foreach(file Kolmira.html kolmira.css stop.svg)
        add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${sources}/${file} ${KOLMIRA_WEB_DIR}/${file}
            DEPENDS ${sources}/${file} VERBATIM)
        list(APPEND page_files ${KOLMIRA_WEB_DIR}/${file})
    endforeach()
    add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/kolmira.png
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/kolmira-32.png ${KOLMIRA_WEB_DIR}/kolmira.png
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/kolmira-32.png VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_DIR}/kolmira.png)

    foreach(bitmap IN LISTS kolmira_web_bitmaps)
        string(REGEX REPLACE "\\.bmp$" ".png" page_file ${bitmap})
        add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/${page_file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMIRA_WEB_DIR}/pictures
            COMMAND ${Python3_EXECUTABLE} ${sources}/bmp_to_png.py ${PROJECT_SOURCE_DIR}/resources/${bitmap}
                ${KOLMIRA_WEB_DIR}/${page_file}
            DEPENDS ${PROJECT_SOURCE_DIR}/resources/${bitmap} ${sources}/bmp_to_png.py VERBATIM)
        list(APPEND page_files ${KOLMIRA_WEB_DIR}/${page_file})
    endforeach()

    # ASCII, the Latin letters of Slovak and its neighbours, dashes, quotes and the ellipsis: every
    # text of the window; a character typed beyond these is drawn by a face of the browser's.
    set(letters "U+0020-007E,U+00A0-017F,U+2013-2014,U+2018-201E,U+2026,U+2212")
    foreach(face LiberationSans-Regular LiberationSerif-Regular LiberationSerif-Bold)
        add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/fonts/${face}.woff2
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMIRA_WEB_DIR}/fonts
            COMMAND ${KOLMIRA_PYFTSUBSET} ${KOLMIRA_LIBERATION_DIR}/${face}.ttf --unicodes=${letters}
                --flavor=woff2 --output-file=${KOLMIRA_WEB_DIR}/fonts/${face}.woff2
            DEPENDS ${KOLMIRA_LIBERATION_DIR}/${face}.ttf VERBATIM)
        list(APPEND page_files ${KOLMIRA_WEB_DIR}/fonts/${face}.woff2)
    endforeach()

    add_custom_target(${target}_page ALL DEPENDS ${page_files})
    add_dependencies(${target} ${target}_page)
endfunction()
