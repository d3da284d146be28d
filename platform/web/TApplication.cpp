// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/TApplication.h"

#include "platform/ApplicationTitle.h"
#include "platform/ErrorReport.h"
#include "platform/web/Page.h"
#include "platform/web/PageFiles.h"
#include "platform/web/TForm.h"

#include <emscripten.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

// Kept apart from the application object: the page's events arrive after the start-up has left
// the function that holds it.
std::string applicationTitle;

std::string lowerCase(std::string_view text)
{
    return val(std::string(text)).call<std::string>("toLowerCase");
}

} // namespace

TApplication::TApplication(int, char *[])
    : m_native(std::make_unique<Native>())
{
}

TApplication::~TApplication() = default;

TApplication::Native::Native()
{
    applicationTitle = applicationTitleFromFileName(Page::fileName(), lowerCase);
    val::global("document").set("title", applicationTitle);
    // The error box's icon, which the box shows even with the server gone.
    Page::fetchAhead(pageFileAddress("stop.svg"));
}

// Each window takes its face from its layout; the error box keeps the browser's own.
void TApplication::UseFont(const StoredFont &)
{
}

void TApplication::Run()
{
    if (m_forms.empty())
        return;
    m_forms.front()->native().show();
    // From here the page's event loop delivers the events. Leaving without unwinding keeps the
    // windows, as a running message loop does; a page is closed, never left by its program.
    emscripten_exit_with_live_runtime();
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
        Native::reportFailure(std::current_exception());
    }
}

void TApplication::Native::reportFailure(const std::exception_ptr &failure)
{
    ErrorReport::show(applicationTitle, ErrorReport::reportText(ErrorReport::messageOf(failure)));
}
