// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/TForm.h"

#include "platform/FormLayout.h"
#include "platform/TImage.h"
#include "platform/null/NullButton.h"
#include "platform/null/NullEdit.h"
#include "platform/null/NullLabel.h"

// Keeps a window in memory: creating the native part runs buildControls, which calls back into the
// make functions here. Each control goes into the native part's list, which owns it, and
// announcements are recorded in order.
TForm::TForm(const FormLayout &layout)
    : m_native(std::make_unique<Native>(*this, layout))
{
}

// Defaulted here because unique_ptr needs the complete Native type to delete it.
TForm::~TForm() = default;

void TForm::announce(const std::string &message)
{
    m_native->announcements.push_back(message);
}

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
{
    // The form's m_native is still empty at this point, so nothing called from here may use
    // announce or native().
    form.buildControls(layout, *this);
}

TImage &TForm::Native::makeImage(const ControlRow &row, const ControlKind::Image &)
{
    return keep(m_controls, std::make_unique<NullControl<TImage>>(row.visible));
}

TLabel &TForm::Native::makeLabel(const ControlRow &row, const ControlKind::Label &label)
{
    return keep(m_controls, std::make_unique<NullLabel>(m_form, label, row.visible));
}

TEdit &TForm::Native::makeEdit(const ControlRow &row, const ControlKind::Edit &)
{
    return keep(m_controls, std::make_unique<NullEdit>(row.visible));
}

TButton &TForm::Native::makeButton(const ControlRow &row, const ControlKind::Button &button)
{
    // Only the caption is taken from the row's kind; ControlMaker sets OnClick once the button is
    // returned.
    return keep(m_controls, std::make_unique<NullButton>(row.visible, button.caption));
}
