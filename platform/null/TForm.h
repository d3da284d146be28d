// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TForm.h"

#include <memory>
#include <string>
#include <vector>

struct FormLayout;

// TForm's window on the null platform: its controls in memory, nothing drawn. A new platform's
// window is a top-level window of its toolkit at the layout's place and size, whose factory makes
// each row's control (a picture, a label, an edit field, a button) as a widget of the toolkit,
// and which keeps the layout's tab stops (FormLayout::tabStops).
class TForm::Native final : private TForm::ControlFactory {
public:
    // Throws std::runtime_error when the layout cannot be built.
    Native(TForm &form, const FormLayout &layout);

    // What the window said to assistive technology, oldest first.
    std::vector<std::string> announcements;

private:
    TImage &makeImage(const ControlRow &row, const ControlKind::Image &image) override;
    TLabel &makeLabel(const ControlRow &row, const ControlKind::Label &label) override;
    TEdit &makeEdit(const ControlRow &row, const ControlKind::Edit &edit) override;
    TButton &makeButton(const ControlRow &row, const ControlKind::Button &button) override;

    TForm &m_form;
    std::vector<std::unique_ptr<TControl>> m_controls;
};
