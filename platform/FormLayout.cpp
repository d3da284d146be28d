// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FormLayout.h"

#include <algorithm>

// Filters, then ranks, pointers into controls; they dangle once that vector reallocates or is
// destroyed.
std::vector<const ControlRow *> FormLayout::tabStops() const
{
    std::vector<const ControlRow *> stops;
    for (const ControlRow &row : controls) {
        if (row.tabOrder())
            stops.push_back(&row);
    }
    // Both optionals hold a value, since the loop skipped rows without one.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ControlRow *a, const ControlRow *b) { return *a->tabOrder() < *b->tabOrder(); });
    return stops;
}
