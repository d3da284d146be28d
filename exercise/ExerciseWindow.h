// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The controls the exercise logic touches.
enum class Control { Image1, Image2, Image3, Image4, Image5, Button1, Button2, Label3, Edit1, Edit2, Edit3 };

// The only three operations the exercise logic performs on the window. Texts are UTF-8.
class ExerciseWindow {
public:
    virtual ~ExerciseWindow() = default;

    virtual void setControlVisible(Control control, bool visible) = 0;
    virtual std::string controlText(Control edit) const = 0;
    virtual void setControlText(Control edit, const std::string &text) = 0;
};
