// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TForm.h"

#include <emscripten/val.h>

#include <memory>
#include <string>
#include <vector>

// TForm's window in the browser: an element of the page at the stored size in CSS pixels, its
// controls placed at their stored rectangles, in tab order among themselves. Its elements are
// those of its markup (WindowMarkup.h), which the page carries from the start where it was built
// with the page.
class TForm::Native final : private TForm::ControlFactory {
public:
    // Takes over the page's element of the window, or makes it, and has `form` build the
    // layout's controls on the elements it holds. Throws std::runtime_error when the layout
    // cannot be built, and leaves the page as it was then.
    Native(TForm &form, const FormLayout &layout);
    ~Native();

    // Gives the focus to the first control in tab order that is shown; the window is on the page
    // from the start.
    void show();
    void announce(const std::string &message);

    emscripten::val element() const { return m_window; }

private:
    // The element of the row's control, which the window's markup holds.
    emscripten::val elementOf(const ControlRow &row) const;
    TImage &makeImage(const ControlRow &row, const ControlKind::Image &image) override;
    TLabel &makeLabel(const ControlRow &row, const ControlKind::Label &label) override;
    TEdit &makeEdit(const ControlRow &row, const ControlKind::Edit &edit) override;
    TButton &makeButton(const ControlRow &row, const ControlKind::Button &button) override;

    TForm &m_form;
    emscripten::val m_window;
    emscripten::val m_liveRegion;
    std::vector<std::unique_ptr<TControl>> m_controls;
};
