// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExerciseWindow.h"

#include <array>
#include <cstdint>
#include <string_view>

struct Task {
    std::int32_t number;
    Control pictureSlot;
    std::string_view formula;  // as its picture writes it
    std::int32_t (*expectedAnswer)(std::int32_t a, std::int32_t b);
};

namespace TaskCatalogue {

inline constexpr std::array<Control, 5> PictureSlots{Control::Image1, Control::Image2, Control::Image3,
                                                     Control::Image4, Control::Image5};

// The task with this number, or nullptr for any number outside 1 to 5 (0 before the first task).
const Task *taskByNumber(std::int32_t taskNumber);

} // namespace TaskCatalogue
