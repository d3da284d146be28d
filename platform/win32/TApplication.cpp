// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/TApplication.h"

#include "platform/win32/ApplicationTitle.h"
#include "platform/win32/Density.h"
#include "platform/win32/TForm.h"

#include <commctrl.h>

TApplication::TApplication(int, char *[])
    : m_native(std::make_unique<Native>())
{
}

TApplication::~TApplication() = default;

TApplication::Native::Native()
    : m_title(applicationTitleOfThisProgram())
{
    setTitle(m_title);
    // Before any window is made, so that every window is made for its monitor's density.
    Density::becomeAware();
    // The common controls of the manifest's version 6.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    m_entry = std::make_unique<TaskbarEntry>(m_title);
}

TApplication::Native::~Native() = default;

void TApplication::UseFont(const StoredFont &)
{
    // Every window of ours sets its controls' fonts from its layout; the system's own boxes and
    // menus keep theirs.
}

void TApplication::Run()
{
    if (!m_forms.empty())
        m_native->runMessageLoop(*m_forms.front());
    m_forms.clear();
}

void TApplication::Native::runMessageLoop(TForm &mainForm)
{
    TForm::Native &window = mainForm.native();
    // Without the entry's window (it could not be made), the main window is its own entry.
    window.showAsMainWindow(m_entry->handle() ? m_entry.get() : nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.takesKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
