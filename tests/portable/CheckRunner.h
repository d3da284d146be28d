// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A minimal runner of checks, for the builds that have no test framework (mingw under Wine,
// emscripten under node): a table of named cases, each run on its own and passed when none of its
// expectations failed. It prints each case's outcome and each failed expectation, then, as its
// last line, "N passed, N failed".
class Checks {
public:
    // Notes a failure, saying `what` was expected, unless it holds. Returns whether it held.
    bool expect(bool holds, const std::string &what);

    template <class Actual, class Expected>
    bool equal(const Actual &actual, const Expected &expected, const std::string &what)
    {
        if (actual == expected)
            return true;
        return expect(false, what + ": " + describe(actual) + ", expected " + describe(expected));
    }

    const std::vector<std::string> &failures() const { return m_failures; }

private:
    template <class Value>
    static std::string describe(const Value &value)
    {
        if constexpr (std::is_same_v<Value, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<Value>)
            return std::to_string(value);
        else
            return quoted(value);
    }
    // A text in quotes, its line breaks and tabs written out, so that a failure shows them.
    static std::string quoted(std::string_view text);

    std::vector<std::string> m_failures;
};

struct CheckCase {
    std::string name;
    std::function<void(Checks &)> run;
};

// Runs every case, an exception that escapes one counting as its failure; the exit code is 1 when
// any failed, or when there was none to run.
int runChecks(const std::vector<CheckCase> &cases);
