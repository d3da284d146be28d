// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/TApplication.h"

#include "platform/ApplicationTitle.h"
#include "platform/web/Page.h"
#include "platform/web/PageFiles.h"
#include "platform/web/TForm.h"

#include <emscripten.h>
#include <emscripten/val.h>

using emscripten::val;

namespace {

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
    // The page's events arrive after the start-up has left the function that holds the
    // application object, and the title with it: the interface keeps it.
    const std::string title = applicationTitleFromFileName(Page::fileName(), lowerCase);
    setTitle(title);
    val::global("document").set("title", title);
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
