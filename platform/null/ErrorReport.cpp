// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "platform/null/ShownErrorBox.h"

// Records error boxes in one list shared by the whole process instead of showing them. Start-up
// failures join the same list under their fixed title.
std::vector<ShownErrorBox> &shownErrorBoxes()
{
    static std::vector<ShownErrorBox> shown;
    return shown;
}

void ErrorReport::show(const std::string &title, const std::string &message)
{
    shownErrorBoxes().push_back({title, message});
}

void ErrorReport::showStartupFailure(const std::string &message)
{
    show(startupFailureTitle, message);
}
