// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseControls.h"

#include <string>

// The only three operations the exercise logic performs on the window. Texts are UTF-8.
class ExerciseWindow {
public:
    virtual ~ExerciseWindow() = default;

    virtual void setControlVisible(Control control, bool visible) = 0;
    virtual std::string fieldText(Field field) const = 0;
    virtual void setFieldText(Field field, const std::string &text) = 0;
};
