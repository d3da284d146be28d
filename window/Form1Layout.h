// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

// The exercise window as stored: window properties and the fourteen controls in creation order.
const FormLayout &Form1Layout();
