# SPDX-License-Identifier: GPL-3.0-or-later
# The browser's set-up: emscripten compiles the program into a page of static files in
# ${PROJECT_BINARY_DIR}/web, which any web server, or a folder opened from file://, serves.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "KOLMIRA_PLATFORM=web is built with emscripten: -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(KOLMIRA_UGLIFYJS uglifyjs REQUIRED)
# The page's faces: the Liberation ones of the desktop, cut to the letters the page writes,
# renamed as their licence asks of a modified version and compressed as WOFF2 (Debian's fonttools,
# with python3-brotli, for Debian's Python).
set(KOLMIRA_FONTTOOLS_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python that imports fontTools")
find_path(KOLMIRA_LIBERATION_DIR LiberationSerif-Regular.ttf REQUIRED
    PATHS /usr/share/fonts/truetype/liberation2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(KOLMIRA_LIBERATION_COPYRIGHT copyright REQUIRED
    PATHS /usr/share/doc/fonts-liberation2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(KOLMIRA_WEB_DIR ${PROJECT_BINARY_DIR}/web)
# The program is fetched and compiled before the window shows, and what it does is small: in a
# release, the smallest code, not the fastest.
add_compile_options($<$<CONFIG:Release>:-Oz>)
add_link_options($<$<CONFIG:Release>:-Oz>)
# Optimised as one at the link: a tenth less program.
add_compile_options($<$<CONFIG:Release,MinSizeRel>:-flto>)
add_link_options($<$<CONFIG:Release,MinSizeRel>:-flto>)
# Every file the page loads but the page and its start script lies in a folder named by the build's
# version (the "+" of a commit's version, which some servers refuse in an address, as "-"), so that
# a page never runs with another build's program or pictures: a folder half copied lacks them, and
# a browser's stored file of the old build has another address.
string(REPLACE "+" "-" KOLMIRA_WEB_FILES "kolmira-${KOLMIRA_PACKAGE_VERSION}")
set(KOLMIRA_WEB_FILES_DIR ${KOLMIRA_WEB_DIR}/${KOLMIRA_WEB_FILES})

# The faces: the desktop's stand-in face and its file, the page's name of it and its file, its
# weight, and the system's faces of the same widths, taken first where the system has one
# (local(), by full and PostScript name): the same faces on Linux, their twins on ChromeOS, the
# faces they stand in for on Windows, macOS and iPadOS. The cut of the folder is fetched only where
# none is there.
set(kolmira_web_faces
    "Liberation Sans|LiberationSans-Regular|Kolmira Sans|KolmiraSans-Regular|normal|Liberation Sans,LiberationSans,Arimo,Arimo Regular,Arimo-Regular,Arial,ArialMT"
    "Liberation Serif|LiberationSerif-Regular|Kolmira Serif|KolmiraSerif-Regular|normal|Liberation Serif,LiberationSerif,Tinos,Tinos Regular,Tinos-Regular,Times New Roman,TimesNewRomanPSMT"
    "Liberation Serif|LiberationSerif-Bold|Kolmira Serif|KolmiraSerif-Bold|bold|Liberation Serif Bold,LiberationSerif-Bold,Tinos Bold,Tinos-Bold,Times New Roman Bold,TimesNewRomanPS-BoldMT")

# The pictures and their renditions (resources/pictures.cmake), as PNG files of the page:
# "pictures/task1@1.5x.bmp" of the resources is the page's "pictures/task1@1.5x.png". The platform
# layer finds them through a table written from the same list (PageFiles.cpp).
include(${PROJECT_SOURCE_DIR}/resources/pictures.cmake)
set(kolmira_web_bitmaps ${KOLMIRA_PICTURE_FILES})
set(kolmira_web_table)
set(kolmira_web_entries)
foreach(picture IN LISTS KOLMIRA_PICTURES)
    set(renditions)
    foreach(ratio IN LISTS KOLMIRA_PICTURE_RATIOS)
        kolmira_picture_rendition(${picture} ${ratio} bitmap)
        string(REGEX REPLACE "\\.bmp$" ".png" page_file ${bitmap})
        list(APPEND renditions "${page_file}|${ratio}")
    endforeach()
    # In the order of the files' names, the stored picture first.
    list(SORT renditions)
    list(TRANSFORM renditions REPLACE "^(.*)\\|(.*)$" "{\\2, \"\\2\", \"${KOLMIRA_WEB_FILES}/\\1\"}")
    list(JOIN renditions ", " renditions)
    get_filename_component(stem ${picture} NAME_WE)
    string(MAKE_C_IDENTIFIER ${stem} identifier)
    string(APPEND kolmira_web_table "constexpr PageRendition ${identifier}[] = {${renditions}};\n")
    string(APPEND kolmira_web_entries "    {\"${picture}\", ${identifier}},\n")
endforeach()
set(kolmira_web_face_table)
set(kolmira_web_face_rules)
foreach(face IN LISTS kolmira_web_faces)
    string(REPLACE "|" ";" face ${face})
    list(GET face 0 stand_in)
    list(GET face 2 family)
    list(GET face 3 page_file)
    list(GET face 4 weight)
    list(GET face 5 system_faces)
    string(REPLACE "," ";" system_faces "${system_faces}")
    set(sources)
    foreach(system_face IN LISTS system_faces)
        string(APPEND sources "local(\"${system_face}\"), ")
    endforeach()
    # The folder of the faces is the stylesheet's: the page's own or that of its files.
    string(APPEND kolmira_web_face_rules
        "@font-face {\n    font-family: \"${family}\";\n    src: ${sources}url(\"@FACES@${page_file}.woff2\") format(\"woff2\");\n    font-weight: ${weight};\n}\n")
    if(NOT kolmira_web_face_table MATCHES "\"${stand_in}\"")
        string(APPEND kolmira_web_face_table "    if (standIn == \"${stand_in}\")\n        return \"${family}\";\n")
    endif()
endforeach()
set(KOLMIRA_WEB_FILES_SOURCE ${PROJECT_BINARY_DIR}/generated/PageFiles.cpp)
file(CONFIGURE OUTPUT ${KOLMIRA_WEB_FILES_SOURCE} @ONLY CONTENT
"// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the build from the pictures it puts in the page.
#include \"platform/web/PageFiles.h\"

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

std::string pageFileAddress(std::string_view file)
{
    return \"${KOLMIRA_WEB_FILES}/\" + std::string(file);
}

std::string_view pageFaceOf(std::string_view standIn)
{
@kolmira_web_face_table@    return standIn;
}
")

# Makes `target` the page's script and gathers the page around it in ${KOLMIRA_WEB_DIR}.
function(kolmira_platform_program target)
    set(sources ${PROJECT_SOURCE_DIR}/platform/web)
    # One file holds the script and the program (embed_program.py): a page opened from file://
    # may load scripts and pictures, but not fetch a separate .wasm. The program is compiled as
    # the script runs, not in a task of its own that the window would wait for; the small
    # allocator is enough for it. No function is made from a string, which a page's policy
    # refuses. The script takes nothing from the page but the program's bytes, and reads text with
    # the browser's own decoder.
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
        -sWASM_ASYNC_COMPILATION=0 -sMALLOC=emmalloc -sDYNAMIC_EXECUTION=0
        -sINCOMING_MODULE_JS_API=wasmBinary -sTEXTDECODER=2 -sSUPPORT_ERRNO=0
        -lembind --pre-js ${sources}/page.js)
    set(program_dir ${PROJECT_BINARY_DIR}/program)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME kolmira
        SUFFIX .js
        RUNTIME_OUTPUT_DIRECTORY ${program_dir}
        LINK_DEPENDS "${sources}/page.js;${sources}/embed_program.py")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${Python3_EXECUTABLE} ${sources}/embed_program.py ${program_dir}/kolmira.js
            ${program_dir}/kolmira.wasm ${KOLMIRA_WEB_FILES_DIR}/kolmira.js ${KOLMIRA_UGLIFYJS}
        VERBATIM)

    # The page's styles, with the faces' rules for the page's address and for the stylesheet's.
    set(page_dir ${PROJECT_BINARY_DIR}/page)
    foreach(styles IN ITEMS page file)
        set(faces "${KOLMIRA_WEB_FILES}/fonts/")
        if(styles STREQUAL "file")
            set(faces "fonts/")
        endif()
        string(REPLACE "@FACES@" "${faces}" KOLMIRA_WEB_FACE_RULES "${kolmira_web_face_rules}")
        configure_file(${sources}/kolmira.css.in ${page_dir}/kolmira-${styles}.css @ONLY)
    endforeach()
    # Filled in by page_styles.py.
    set(KOLMIRA_WEB_STYLES "/* the styles */\n")
    set(KOLMIRA_WEB_STYLE_HASH "'sha256-of-the-styles'")
    set(KOLMIRA_WEB_TITLE "Kolmira")
    configure_file(${sources}/Kolmira.html.in ${page_dir}/Kolmira.html @ONLY)

    set(page_files)
    # The page carries the window's opening markup, written by the window's own code run in
    # node (platform/web/page_writer.cpp), so that the browser draws the window before the
    # program has loaded.
    add_executable(kolmira-page-writer ${sources}/page_writer.cpp)
    target_link_libraries(kolmira-page-writer PRIVATE window platform)
    # Compiled as it starts: node has a fetch of its own, which cannot read a file by its path.
    target_link_options(kolmira-page-writer PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -lembind)
    set_target_properties(kolmira-page-writer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})
    add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/Kolmira.html ${KOLMIRA_WEB_FILES_DIR}/kolmira.css
        COMMAND kolmira-page-writer ${page_dir}/Kolmira.html ${page_dir}/Kolmira-window.html ${page_dir}/window.css
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMIRA_WEB_FILES_DIR}
        COMMAND ${Python3_EXECUTABLE} ${sources}/page_styles.py ${page_dir}/Kolmira-window.html
            ${page_dir}/kolmira-page.css ${page_dir}/kolmira-file.css ${page_dir}/window.css
            ${KOLMIRA_WEB_DIR}/Kolmira.html ${KOLMIRA_WEB_FILES_DIR}/kolmira.css
        DEPENDS kolmira-page-writer ${page_dir}/Kolmira.html ${page_dir}/kolmira-page.css ${page_dir}/kolmira-file.css
            ${sources}/page_styles.py
        VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_DIR}/Kolmira.html ${KOLMIRA_WEB_FILES_DIR}/kolmira.css)
    add_custom_command(OUTPUT ${KOLMIRA_WEB_DIR}/start.js
        COMMAND ${KOLMIRA_UGLIFYJS} ${sources}/start.js --compress --mangle --comments /SPDX-License-Identifier/
            --output ${KOLMIRA_WEB_DIR}/start.js
        DEPENDS ${sources}/start.js VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_DIR}/start.js)
    add_custom_command(OUTPUT ${KOLMIRA_WEB_FILES_DIR}/inflate.js
        COMMAND ${KOLMIRA_UGLIFYJS} ${sources}/inflate.js --compress --mangle --comments /SPDX-License-Identifier/
            --output ${KOLMIRA_WEB_FILES_DIR}/inflate.js
        DEPENDS ${sources}/inflate.js VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_FILES_DIR}/inflate.js)
    add_custom_command(OUTPUT ${KOLMIRA_WEB_FILES_DIR}/stop.svg
        COMMAND ${CMAKE_COMMAND} -E copy ${sources}/stop.svg ${KOLMIRA_WEB_FILES_DIR}/stop.svg
        DEPENDS ${sources}/stop.svg VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_FILES_DIR}/stop.svg)
    add_custom_command(OUTPUT ${KOLMIRA_WEB_FILES_DIR}/kolmira.png
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/icons/kolmira-32.png ${KOLMIRA_WEB_FILES_DIR}/kolmira.png
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/icons/kolmira-32.png VERBATIM)
    list(APPEND page_files ${KOLMIRA_WEB_FILES_DIR}/kolmira.png)

    foreach(bitmap IN LISTS kolmira_web_bitmaps)
        string(REGEX REPLACE "\\.bmp$" ".png" page_file ${bitmap})
        add_custom_command(OUTPUT ${KOLMIRA_WEB_FILES_DIR}/${page_file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMIRA_WEB_FILES_DIR}/pictures
            COMMAND ${Python3_EXECUTABLE} ${sources}/bmp_to_png.py ${PROJECT_SOURCE_DIR}/resources/${bitmap}
                ${KOLMIRA_WEB_FILES_DIR}/${page_file}
            DEPENDS ${PROJECT_SOURCE_DIR}/resources/${bitmap} ${sources}/bmp_to_png.py VERBATIM)
        list(APPEND page_files ${KOLMIRA_WEB_FILES_DIR}/${page_file})
    endforeach()

    # ASCII, the Latin letters of Slovak and its neighbours, dashes, quotes and the ellipsis: every
    # text of the window; a character typed beyond these is drawn by a face of the browser's.
    set(letters "U+0020-007E,U+00A0-017F,U+2013-2014,U+2018-201E,U+2026,U+2212")
    foreach(face IN LISTS kolmira_web_faces)
        string(REPLACE "|" ";" face ${face})
        list(GET face 1 source)
        list(GET face 2 family)
        list(GET face 3 page_file)
        add_custom_command(OUTPUT ${KOLMIRA_WEB_FILES_DIR}/fonts/${page_file}.woff2
            COMMAND ${CMAKE_COMMAND} -E make_directory ${KOLMIRA_WEB_FILES_DIR}/fonts
            COMMAND ${KOLMIRA_FONTTOOLS_PYTHON} ${sources}/page_face.py ${KOLMIRA_LIBERATION_DIR}/${source}.ttf
                ${KOLMIRA_WEB_FILES_DIR}/fonts/${page_file}.woff2 ${family} ${letters}
            DEPENDS ${KOLMIRA_LIBERATION_DIR}/${source}.ttf ${sources}/page_face.py VERBATIM)
        list(APPEND page_files ${KOLMIRA_WEB_FILES_DIR}/fonts/${page_file}.woff2)
    endforeach()
    # The faces' licence goes with them, in the folder a school copies: what was changed, then
    # the original's copyright and licence as Debian ships them.
    file(READ ${sources}/fonts-modified.txt changes)
    file(READ ${KOLMIRA_LIBERATION_COPYRIGHT} licence)
    set(licence_file ${KOLMIRA_WEB_FILES_DIR}/fonts/LICENCIA-PISMA.txt)
    set(written "")
    if(EXISTS ${licence_file})
        file(READ ${licence_file} written)
    endif()
    if(NOT written STREQUAL "${changes}\n${licence}")
        file(WRITE ${licence_file} "${changes}\n${licence}")
    endif()

    # A file an earlier build left that this one does not make (another version's folder among
    # them) would go with the folder.
    file(GLOB_RECURSE left_over LIST_DIRECTORIES false ${KOLMIRA_WEB_DIR}/*)
    list(REMOVE_ITEM left_over ${page_files} ${licence_file} ${KOLMIRA_WEB_FILES_DIR}/kolmira.js)
    if(left_over)
        file(REMOVE ${left_over})
    endif()
    file(GLOB other_builds LIST_DIRECTORIES true ${KOLMIRA_WEB_DIR}/kolmira-*)
    list(REMOVE_ITEM other_builds ${KOLMIRA_WEB_FILES_DIR})
    foreach(folder IN LISTS other_builds)
        if(IS_DIRECTORY ${folder})
            file(REMOVE_RECURSE ${folder})
        endif()
    endforeach()

    add_custom_target(${target}_page ALL DEPENDS ${page_files})
    add_dependencies(${target} ${target}_page)
endfunction()

macro(kolmira_platform_parts)
endmacro()

# The drill's checks on the null platform under node, and the page's own tests.
macro(kolmira_platform_tests)
    add_subdirectory(portable)
    add_subdirectory(web)
endmacro()
