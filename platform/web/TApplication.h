// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"

#include <exception>
#include <string>

// TApplication's part in the browser: the page's own event loop runs the program, and the page
// file's name gives the title.
class TApplication::Native {
public:
    Native();

    // The tab's name and the error box's title: the page file's name by the title rule.
    static const std::string &title();

    static void reportFailure(const std::exception_ptr &failure);
};
