// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/TApplication.h"

#include "platform/ApplicationTitle.h"

#include <cctype>
#include <string_view>

namespace {

// With no toolkit to know the case rules of other scripts, only ASCII letters are lowered.
std::string asciiLowerCase(std::string_view text)
{
    std::string lower(text);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for a non-ASCII byte.
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view fileNameOf(std::string_view path)
{
    // Either separator counts, whichever comes last: "bin\tools/task.exe" gives "task.exe", and a
    // path ending in one gives an empty name.
    const auto folderEnd = path.find_last_of("/\\");
    return folderEnd == std::string_view::npos ? path : path.substr(folderEnd + 1);
}

} // namespace

TApplication::TApplication(int argc, char *argv[])
    : m_native(std::make_unique<Native>())
{
    setTitle(applicationTitleFromFileName(argc > 0 ? fileNameOf(argv[0]) : "", asciiLowerCase));
}

TApplication::~TApplication() = default;

void TApplication::UseFont(const StoredFont &)
{
}

void TApplication::Run()
{
    // Without a window no event is delivered; queued ones stay in the queue.
    if (!m_forms.empty())
        m_native->runQueuedEvents();
    m_forms.clear();
}

void TApplication::Native::runQueuedEvents()
{
    while (!m_events.empty()) {
        // Taken off the queue before it runs, so a handler may post more: if A posts C while B
        // waits, B runs next, then C in the same loop.
        const std::function<void()> event = std::move(m_events.front());
        m_events.pop_front();
        deliverEvent(event);
    }
}
