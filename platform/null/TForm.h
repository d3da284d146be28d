// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TForm.h"

#include <memory>
#include <string>
#include <vector>

struct FormLayout;
struct ControlRow;

// TForm's window on the null platform: its controls in memory, nothing drawn. A new platform's
// window is a top-level window of its toolkit at the layout's place and size; its Native builds
// each row's control (a picture, a label, an edit field, a button), runs a button's click handler
// on the form through TApplication::deliverEvent, refuses a name the layout gives twice, enters
// each control in the form's table of controls, and keeps the tab order of the rows.
class TForm::Native {
public:
    // Throws std::runtime_error when the layout cannot be built.
    Native(TForm &form, const FormLayout &layout);

    // What the window said to assistive technology, oldest first.
    std::vector<std::string> announcements;

private:
    void buildControl(const ControlRow &row);

    TForm &m_form;
    std::vector<std::unique_ptr<TControl>> m_controls;
};
