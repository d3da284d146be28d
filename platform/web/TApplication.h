// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"

#include <exception>

// TApplication's part in the browser: the page's own event loop runs the program, and the page
// file's name gives the title.
class TApplication::Native {
public:
    Native();

    static void reportFailure(const std::exception_ptr &failure);
};
