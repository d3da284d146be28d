// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Answers typed into the answer field, hostile ones among a few plain ones, and what the check
// makes of each: the tests of the logic and those of the window on every build judge this table.

// What a check decides.
enum class Verdict { Right, Wrong, ConversionError, NoTask };

// CharIndex before the check, to see when the scan leaves it alone.
inline constexpr int UntouchedCharIndex = 99;

struct BadAnswer {
    const char *name;
    int task = 1; // 0: no task drawn yet
    int a = 2;
    int b = 1;
    std::string typed;
    std::string fieldAfter; // what the answer field holds after the check
    Verdict verdict;
    std::string error = {}; // the conversion error's message, as the exception gives it
    bool answerIsNumber;
    int charIndex = UntouchedCharIndex; // the scan's last position after the check
};

// Task 1 with a = 2, b = 1, which asks for 7, unless a row says otherwise.
inline const std::vector<BadAnswer> BadAnswers = {
    // clang-format off
    {.name = "empty becomes 0", .typed = "", .fieldAfter = "0", .verdict = Verdict::Wrong, .answerIsNumber = false},
    {.name = "right answer", .typed = "7", .fieldAfter = "7", .verdict = Verdict::Right, .answerIsNumber = true},
    {.name = "wrong answer", .typed = "8", .fieldAfter = "8", .verdict = Verdict::Wrong, .answerIsNumber = true},
    {.name = "lone minus", .typed = "-", .fieldAfter = "-", .verdict = Verdict::ConversionError,
     .error = "'-' is not a valid integer value", .answerIsNumber = true},
    {.name = "minus zero", .typed = "-0", .fieldAfter = "-0", .verdict = Verdict::Wrong, .answerIsNumber = true,
     .charIndex = 3},
    {.name = "minus zeros", .typed = "-000", .fieldAfter = "-000", .verdict = Verdict::Wrong, .answerIsNumber = true,
     .charIndex = 5},
    {.name = "leading zeros", .typed = "007", .fieldAfter = "007", .verdict = Verdict::Right, .answerIsNumber = true,
     .charIndex = 4},
    {.name = "plus sign", .typed = "+7", .fieldAfter = "0", .verdict = Verdict::Wrong, .answerIsNumber = false,
     .charIndex = 3},
    {.name = "space before", .typed = " 7", .fieldAfter = "0", .verdict = Verdict::Wrong, .answerIsNumber = false,
     .charIndex = 3},
    {.name = "space after", .typed = "7 ", .fieldAfter = "0", .verdict = Verdict::Wrong, .answerIsNumber = false,
     .charIndex = 3},
    {.name = "letter among digits", .typed = "12a", .fieldAfter = "0", .verdict = Verdict::Wrong,
     .answerIsNumber = false, .charIndex = 4},
    {.name = "two minus signs", .typed = "--3", .fieldAfter = "0", .verdict = Verdict::Wrong, .answerIsNumber = false,
     .charIndex = 4},
    {.name = "minus after the first place", .typed = "5-3", .fieldAfter = "0", .verdict = Verdict::Wrong,
     .answerIsNumber = false, .charIndex = 4},
    {.name = "non-ASCII digit", .typed = "\u0667", .fieldAfter = "0", .verdict = Verdict::Wrong,
     .answerIsNumber = false, .charIndex = 3},
    {.name = "non-ASCII letter after the digit", .typed = "7\u00e9", .fieldAfter = "0", .verdict = Verdict::Wrong,
     .answerIsNumber = false, .charIndex = 4},
    {.name = "highest 32-bit", .typed = "2147483647", .fieldAfter = "2147483647", .verdict = Verdict::Wrong,
     .answerIsNumber = true, .charIndex = 11},
    {.name = "lowest 32-bit", .typed = "-2147483648", .fieldAfter = "-2147483648", .verdict = Verdict::Wrong,
     .answerIsNumber = true, .charIndex = 12},
    {.name = "one above the highest", .typed = "2147483648", .fieldAfter = "2147483648",
     .verdict = Verdict::ConversionError, .error = "'2147483648' is not a valid integer value", .answerIsNumber = true,
     .charIndex = 11},
    {.name = "one below the lowest", .typed = "-2147483649", .fieldAfter = "-2147483649",
     .verdict = Verdict::ConversionError, .error = "'-2147483649' is not a valid integer value",
     .answerIsNumber = true, .charIndex = 12},
    {.name = "would wrap to 1", .typed = "4294967297", .fieldAfter = "4294967297", .verdict = Verdict::ConversionError,
     .error = "'4294967297' is not a valid integer value", .answerIsNumber = true, .charIndex = 11},
    {.name = "long run of digits", .typed = std::string(40, '9'), .fieldAfter = std::string(40, '9'),
     .verdict = Verdict::ConversionError, .error = "'" + std::string(40, '9') + "' is not a valid integer value",
     .answerIsNumber = true, .charIndex = 41},
    {.name = "long run of leading zeros", .typed = std::string(50, '0') + "7",
     .fieldAfter = std::string(50, '0') + "7", .verdict = Verdict::Right, .answerIsNumber = true, .charIndex = 52},
    {.name = "leading zeros before the highest", .typed = "000000000002147483647",
     .fieldAfter = "000000000002147483647", .verdict = Verdict::Wrong, .answerIsNumber = true, .charIndex = 22},
    {.name = "four characters, task 5", .task = 5, .a = -10, .b = 19, .typed = "-380", .fieldAfter = "-380",
     .verdict = Verdict::Right, .answerIsNumber = true, .charIndex = 5},
    {.name = "empty is right when the value is 0", .a = 0, .b = 0, .typed = "", .fieldAfter = "0",
     .verdict = Verdict::Right, .answerIsNumber = false},
    {.name = "no task: replaced, not judged", .task = 0, .a = 0, .b = 0, .typed = "abc", .fieldAfter = "0",
     .verdict = Verdict::NoTask, .answerIsNumber = false, .charIndex = 4},
    // clang-format on
};
