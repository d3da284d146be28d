// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>

// The number of picture slots of the exercise window.
std::size_t pictureSlotCount();

// The right answer to the task whose picture is shown in slot `slot` (0-based), for operands a
// and b; none when no task shows that picture. Kept apart from the X code, whose headers define
// macros named like the window's controls.
std::optional<int> expectedAnswer(std::size_t slot, int a, int b);
