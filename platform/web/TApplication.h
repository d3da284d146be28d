// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"

// TApplication's part in the browser: the page's own event loop runs the program, and the page
// file's name gives the title.
class TApplication::Native {
public:
    Native();
};
