// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/ExerciseWindow.h"
#include "exercise/RandomSource.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// A window that keeps the state of its controls and writes down every operation done on it.
class RecordingWindow : public ExerciseWindow {
public:
    // Starts as the exercise window does: no task.
    RecordingWindow()
    {
        for (const auto &control : ExerciseControls::Controls)
            visible[control.id] = control.id == Control::NewTaskButton;
    }

    void setControlVisible(Control control, bool shown) override
    {
        operations.push_back((shown ? "show " : "hide ") + std::string(nameOf(control)));
        visible[control] = shown;
    }
    std::string fieldText(Field field) const override
    {
        operations.push_back("read " + std::string(nameOf(field)));
        const auto found = texts.find(field);
        return found == texts.end() ? std::string() : found->second;
    }
    void setFieldText(Field field, const std::string &text) override
    {
        operations.push_back("text " + std::string(nameOf(field)) + " = " + text);
        texts[field] = text;
    }

    mutable std::vector<std::string> operations;
    std::map<Control, bool> visible;
    std::map<Field, std::string> texts;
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
        // A test that scripts no draws gets the lowest one each time, not an unset value.
        if (draws.empty())
            return 0;
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    }

    std::deque<int> draws;
    std::vector<std::string> calls;
};
