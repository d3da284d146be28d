# SPDX-License-Identifier: GPL-3.0-or-later
# The shared tables of tests/common (JSON, which the tests in Python read as they are) as C++
# headers, for the tests in C++: the builds whose tests run under Wine or node cannot open a file
# of this machine by its path. kolmira_use_test_tables(<target>) lets the target include
# "BadAnswers.h" and "PastedAnswers.h".

# `text` as the inside of a C++ string literal: the backslash first, so that no escape is escaped
# again.
function(kolmira_cxx_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# The member `field` of the table's row `index`, or the table's default for it.
function(kolmira_table_field out json rows index field)
    string(JSON value ERROR_VARIABLE missing GET "${json}" ${rows} ${index} ${field})
    if(missing)
        string(JSON value GET "${json}" defaults ${field})
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(kolmira_bool out value)
    if(value)
        set(${out} true PARENT_SCOPE)
    else()
        set(${out} false PARENT_SCOPE)
    endif()
endfunction()

# The table `name`.json of tests/common, read again when it changes, and the index of its last row
# of `rows`.
function(kolmira_read_table json_out last_out name rows)
    set(table ${PROJECT_SOURCE_DIR}/tests/common/${name}.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(READ ${table} json)
    string(JSON count LENGTH "${json}" ${rows})
    math(EXPR last "${count} - 1")
    set(${json_out} "${json}" PARENT_SCOPE)
    set(${last_out} ${last} PARENT_SCOPE)
endfunction()

function(kolmira_write_pasted_answers header)
    kolmira_read_table(json last pasted_answers pastes)
    set(rows "")
    foreach(index RANGE ${last})
        set(row "")
        foreach(field name pasted held checked)
            string(JSON text GET "${json}" pastes ${index} ${field})
            kolmira_cxx_string(text "${text}")
            string(APPEND row "${text}, ")
        endforeach()
        string(JSON right GET "${json}" pastes ${index} right)
        kolmira_bool(right ${right})
        string(APPEND rows "    {${row}${right}},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${header} CONTENT
"// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the build from tests/common/pasted_answers.json, whose \"about\" says what it holds.
#pragma once

struct PastedAnswer {
    const char *name, *pasted, *held, *checked;
    bool right;
};

inline constexpr PastedAnswer PastedAnswers[] = {
@rows@};
" @ONLY)
endfunction()

function(kolmira_write_bad_answers header)
    kolmira_read_table(json last bad_answers answers)
    set(verdict_right Right)
    set(verdict_wrong Wrong)
    set(verdict_conversion_error ConversionError)
    set(verdict_no_task NoTask)
    set(rows "")
    foreach(index RANGE ${last})
        foreach(field name task a b typed repeated fieldAfter verdict error answerIsNumber charIndex)
            kolmira_table_field(${field} "${json}" answers ${index} ${field})
        endforeach()
        string(REPEAT "${typed}" ${repeated} typed)
        string(REPLACE "{typed}" "${typed}" fieldAfter "${fieldAfter}")
        string(REPLACE "{typed}" "${typed}" error "${error}")
        foreach(field name typed fieldAfter error)
            kolmira_cxx_string(${field} "${${field}}")
        endforeach()
        string(REPLACE " " "_" verdict "${verdict}")
        set(verdict "${verdict_${verdict}}")
        if(NOT verdict)
            message(FATAL_ERROR "tests/common/bad_answers.json: row ${index} has no verdict of right, wrong, conversion error or no task")
        endif()
        kolmira_bool(answerIsNumber ${answerIsNumber})
        string(APPEND rows "    {${name}, ${task}, ${a}, ${b}, ${typed}, ${fieldAfter}, Verdict::${verdict}, ${error}, "
            "${answerIsNumber}, ${charIndex}},\n")
    endforeach()
    string(JSON untouched GET "${json}" defaults charIndex)
    file(CONFIGURE OUTPUT ${header} CONTENT
"// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the build from tests/common/bad_answers.json, whose \"about\" says what it holds.
#pragma once

#include <string>
#include <vector>

// What a check decides.
enum class Verdict { Right, Wrong, ConversionError, NoTask };

// CharIndex before the check, to see when the scan leaves it alone.
inline constexpr int UntouchedCharIndex = @untouched@;

struct BadAnswer {
    const char *name;
    int task; // 0: no task drawn yet
    int a, b;
    std::string typed;
    std::string fieldAfter;
    Verdict verdict;
    std::string error;
    bool answerIsNumber;
    int charIndex;
};

inline const std::vector<BadAnswer> BadAnswers = {
@rows@};
" @ONLY)
endfunction()

function(kolmira_use_test_tables target)
    set(folder ${PROJECT_BINARY_DIR}/tests/common/generated)
    get_property(written GLOBAL PROPERTY kolmira_test_tables_written)
    if(NOT written)
        kolmira_write_pasted_answers(${folder}/PastedAnswers.h)
        kolmira_write_bad_answers(${folder}/BadAnswers.h)
        set_property(GLOBAL PROPERTY kolmira_test_tables_written TRUE)
    endif()
    target_include_directories(${target} PRIVATE ${folder})
endfunction()
