// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/portable/CheckRunner.h"

#include <cstdio>
#include <exception>

// Runs a table of cases and reports them on standard output. Each case notes its failed
// expectations in a Checks object of its own, and an exception is caught and noted there too, so
// the remaining cases still run.
bool Checks::expect(bool holds, const std::string &what)
{
    if (!holds)
        m_failures.push_back(what);
    return holds;
}

std::string Checks::quoted(std::string_view text)
{
    std::string shown = "\"";
    for (const char c : text) {
        switch (c) {
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\t': shown += "\\t"; break;
        case '"': shown += "\\\""; break;
        // Doubled so that a real tab, shown as \t, differs from a backslash followed by t, shown
        // as \\t.
        case '\\': shown += "\\\\"; break;
        default: shown += c;
        }
    }
    return shown + "\"";
}

int runChecks(const std::vector<CheckCase> &cases)
{
    int passed = 0;
    int failed = 0;
    for (const CheckCase &check : cases) {
        Checks checks;
        try {
            check.run(checks);
        } catch (const std::exception &error) {
            checks.expect(false, std::string("no exception; it threw: ") + error.what());
        } catch (...) {
            checks.expect(false, "no exception; it threw one that is no std::exception");
        }
        const bool ok = checks.failures().empty();
        std::printf("%s %s\n", ok ? "PASS" : "FAIL", check.name.c_str());
        for (const std::string &failure : checks.failures())
            std::printf("    %s\n", failure.c_str());
        // The conditional yields the counter itself, not a copy, so the chosen one is incremented.
        ++(ok ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed == 0 && passed > 0 ? 0 : 1;
}
