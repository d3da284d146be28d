// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExerciseWindow.h"
#include "RandomSource.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

inline std::string nameOf(Control control)
{
    static const char *const names[] = {"Image1", "Image2", "Image3", "Image4", "Image5", "Button1",
                                        "Button2", "Label3", "Edit1",  "Edit2",  "Edit3"};
    return names[static_cast<int>(control)];
}

// A window that keeps the state of its controls and writes down every operation done on it.
class RecordingWindow : public ExerciseWindow {
public:
    // Starts as the exercise window does: no task.
    RecordingWindow()
    {
        for (Control control : {Control::Image1, Control::Image2, Control::Image3, Control::Image4,
                                Control::Image5, Control::Button2, Control::Label3})
            visible[control] = false;
        visible[Control::Button1] = true;
    }

    void setControlVisible(Control control, bool shown) override
    {
        operations.push_back((shown ? "show " : "hide ") + nameOf(control));
        visible[control] = shown;
    }
    std::string controlText(Control edit) const override
    {
        operations.push_back("read " + nameOf(edit));
        const auto found = texts.find(edit);
        return found == texts.end() ? std::string() : found->second;
    }
    void setControlText(Control edit, const std::string &text) override
    {
        operations.push_back("text " + nameOf(edit) + " = " + text);
        texts[edit] = text;
    }

    mutable std::vector<std::string> operations;
    std::map<Control, bool> visible;
    std::map<Control, std::string> texts;
};

// Hands out scripted draws and writes down how it was asked.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> draws = {})
        : draws(std::move(draws))
    {
    }

    void reseed() override { calls.push_back("reseed"); }
    std::int32_t drawBelow(std::int32_t bound) override
    {
        calls.push_back("below " + std::to_string(bound));
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }

    std::deque<int> draws;
    std::vector<std::string> calls;
};
