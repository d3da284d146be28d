// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A picture slot: its picture at natural size from its top-left corner, clipped to the slot; on a
// denser screen the rendition drawn for that density, never a smoothed enlargement.
class TImage : public TControl {
public:
    // What a platform throws where the program holds no picture of the layout's path: its window
    // cannot be built.
    static std::runtime_error pictureNotFound(std::string_view picture)
    {
        return std::runtime_error("Picture " + std::string(picture) + " cannot be found");
    }
};
