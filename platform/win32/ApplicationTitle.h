// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The application title from the running program file's name, by the shared rule, with Windows'
// own case rules.
std::string applicationTitleOfThisProgram();
