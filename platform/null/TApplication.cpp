// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/TApplication.h"

#include "platform/ApplicationTitle.h"
#include "platform/ErrorReport.h"

#include <cctype>
#include <string_view>

namespace {

// Kept apart from the application object, as deliverEvent has none.
std::string applicationTitle;

// With no toolkit to know the case rules of other scripts, only ASCII letters are lowered.
std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view fileNameOf(std::string_view path)
{
    const auto folderEnd = path.find_last_of("/\\");
    return folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
}

} // namespace

TApplication::TApplication(int argc, char *argv[])
    : m_native(std::make_unique<Native>())
{
    applicationTitle = applicationTitleFromFileName(argc > 0 ? fileNameOf(argv[0]) : "", asciiLowerCase);
}

TApplication::~TApplication() = default;

void TApplication::UseFont(const StoredFont &)
{
}

void TApplication::Run()
{
    if (!m_forms.empty())
        m_native->runQueuedEvents();
    m_forms.clear();
}

void TApplication::Native::runQueuedEvents()
{
    while (!m_events.empty()) {
        const std::function<void()> event = std::move(m_events.front());
        m_events.pop_front();
        deliverEvent(event);
    }
}

int TApplication::Execute(const std::function<void()> &program)
{
    try {
        program();
        return 0;
    } catch (...) {
        m_forms.clear();
        ErrorReport::show(ErrorReport::startupFailureTitle, ErrorReport::messageOf(std::current_exception()));
        return 1;
    }
}

void TApplication::deliverEvent(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        ErrorReport::show(applicationTitle, ErrorReport::reportText(ErrorReport::messageOf(std::current_exception())));
    }
}
