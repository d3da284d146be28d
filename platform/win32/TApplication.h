// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"
#include "platform/win32/TaskbarEntry.h"

#include <windows.h>

#include <memory>
#include <string>

// TApplication's part on the Windows API: the title, the icon, the task bar's entry, and the
// message loop, which lets each window take its own keys first.
class TApplication::Native {
public:
    Native();
    ~Native();
    Native(const Native &) = delete;
    Native &operator=(const Native &) = delete;

    void runMessageLoop(TForm &mainForm);

private:
    std::string m_title;
    std::unique_ptr<TaskbarEntry> m_entry; // owns the main window, which is handed it when shown
};
