// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TApplication.h"

#include "platform/ErrorReport.h"
#include "platform/TButton.h"

#include <utility>

namespace {

// Runs the program and its event handlers, turning exceptions into error boxes: one that escapes
// the program makes Execute return 1, while one from a handler is reported under this title and
// control returns to the caller.
std::string applicationTitle;

} // namespace

void TApplication::setTitle(std::string title)
{
    applicationTitle = std::move(title);
}

int TApplication::Execute(const std::function<void()> &program)
{
    if (!m_native)
        return 1;
    try {
        program();
        return 0;
    } catch (...) {
        // The forms are dropped before the box appears, not after it is dismissed.
        m_forms.clear();
        ErrorReport::showStartupFailure(ErrorReport::messageOf(std::current_exception()));
        return 1;
    }
}

void TApplication::deliverEvent(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

void TApplication::reportFailure(const std::exception_ptr &failure)
{
    // "Disk full" is shown as "Disk full."; a message ending in "!" stays as it is.
    ErrorReport::show(applicationTitle, ErrorReport::reportText(ErrorReport::messageOf(failure)));
}

// A click is an event like any other: its handler is delivered as every event's is.
void TButton::runOnClick()
{
    if (OnClick)
        TApplication::deliverEvent([this] { OnClick(this); });
}
