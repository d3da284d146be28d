// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormLayout.h"

#include <cstddef>
#include <string_view>

// The exercise window as stored: window properties and the fourteen controls in creation order.
const FormLayout &Form1Layout();
// What the picture in the slot Image1 + slotIndex asks for, as read aloud ("2 a plus 3 b").
std::string_view Form1SpokenFormula(std::size_t slotIndex);
