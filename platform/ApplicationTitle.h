// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// How a platform writes a UTF-8 text in lower case, by its own case rules.
using LowerCase = std::string (*)(std::string_view text);

// The application's title from its program file's name (UTF-8, no folder): the name cut at its
// first ".", with every character after the first in lower case ("DRILL.EXE" gives "Drill").
std::string applicationTitleFromFileName(std::string_view fileName, LowerCase lowerCase);
