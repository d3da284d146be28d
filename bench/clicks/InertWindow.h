// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExerciseWindow.h"

#include <array>
#include <string>

// A window that only keeps its controls' state, at the least cost an ExerciseWindow can have, so
// that a figure of the logic is the logic's own.
class InertWindow : public ExerciseWindow {
public:
    void setControlVisible(Control control, bool visible) override;
    std::string controlText(Control edit) const override;
    void setControlText(Control edit, const std::string &text) override;

private:
    static constexpr std::size_t ControlCount = static_cast<std::size_t>(Control::Edit3) + 1;

    std::array<bool, ControlCount> m_visible{};
    std::array<std::string, ControlCount> m_texts;
};
