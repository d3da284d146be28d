// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TForm.h"

#include <emscripten/val.h>

#include <memory>
#include <string>
#include <vector>

// TForm's window in the browser: an element of the page at the stored size in CSS pixels, its
// controls placed at their stored rectangles, in tab order among themselves. Its elements are
// those of its markup (WindowMarkup.h), which the page carries from the start where it was built
// with the page.
class TForm::Native {
public:
    // Builds the layout's controls into `form`, whose click handlers they run. Throws
    // std::runtime_error when the layout cannot be built.
    Native(TForm &form, const FormLayout &layout);
    ~Native();
    Native(const Native &) = delete;
    Native &operator=(const Native &) = delete;

    // Gives the focus to the first control in tab order that is shown; the window is on the page
    // from the start.
    void show();
    void announce(const std::string &message);

    emscripten::val element() const { return m_window; }

private:
    void buildControl(const ControlRow &row);

    TForm &m_form;
    emscripten::val m_window;
    emscripten::val m_liveRegion;
    std::vector<std::unique_ptr<TControl>> m_controls;
};
