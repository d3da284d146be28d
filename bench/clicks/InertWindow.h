// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseWindow.h"

#include <array>
#include <string>

// A window that only keeps its controls' state, at the least cost an ExerciseWindow can have, so
// that a figure of the logic is the logic's own.
class InertWindow : public ExerciseWindow {
public:
    void setControlVisible(Control control, bool visible) override;
    std::string fieldText(Field field) const override;
    void setFieldText(Field field, const std::string &text) override;

private:
    std::array<bool, ExerciseControls::Controls.size()> m_visible{};
    std::array<std::string, ExerciseControls::Fields.size()> m_texts;
};
