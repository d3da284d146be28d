// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// An error box that ErrorReport::show was asked for. The null platform shows none and goes on at
// once, as a pupil's OK would; a new platform shows its system's modal box with the stop icon and
// one OK button, and gives the focus back when it closes.
struct ShownErrorBox {
    std::string title;
    std::string message;
};

// Every box asked for so far, oldest first.
std::vector<ShownErrorBox> &shownErrorBoxes();
