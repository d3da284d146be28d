// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <string>

// A window of a layout as the page's HTML: its element and its controls' elements, as they stand
// when it opens. The build writes the main window's into the page, so that the browser draws it
// while the program is still loading; the program then takes those elements over and only binds
// them. Every text in it is escaped: the markup carries text, never markup of its own. The places
// and faces are rules of a stylesheet, not attributes of the elements, so that a page whose policy
// refuses inline style attributes still lays the window out.
struct WindowMarkup {
    std::string html;
    std::string styles;
    // A digest of the rest, which the window's element carries (data-markup): elements written by
    // another build are not taken over.
    std::string stamp;
};

WindowMarkup windowMarkup(const FormLayout &layout);
