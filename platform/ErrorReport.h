// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace ErrorReport {

// Whether the report appends a "." to a message that ends in `last`: when it sorts after ".".
constexpr bool appendsStopAfter(char32_t last)
{
    return last > U'.';
}

// The title of the last-resort box of a failure at start-up, which has no application to name.
constexpr const char *startupFailureTitle = "Application Error";

// The message (UTF-8) as the report shows it.
std::string reportText(std::string_view message);

// A failure's message (UTF-8): what() of a std::exception, empty for anything else.
std::string messageOf(const std::exception_ptr &failure);

// The system's error box: modal, titled `title`, with the message as plain text, the stop icon
// and one OK button. Returns when it is dismissed; the window that was active, and its focus, are
// active again then. Each platform shows its own.
void show(const std::string &title, const std::string &message);

// The last-resort box of a failure at start-up, titled startupFailureTitle, with the message as
// plain text: modal, though there may be no window to return to. Each platform shows its own.
void showStartupFailure(const std::string &message);

} // namespace ErrorReport
