// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/TForm.h"

#include "platform/FormLayout.h"
#include "platform/TImage.h"
#include "platform/null/NullButton.h"
#include "platform/null/NullEdit.h"
#include "platform/null/NullLabel.h"

#include <stdexcept>
#include <variant>

namespace {

// Makes the control of a row of `form`.
struct ControlBuilder {
    TForm &form;
    const ControlRow &row;

    std::unique_ptr<TControl> operator()(const ControlKind::Image &) const
    {
        return std::make_unique<NullControl<TImage>>(row.visible);
    }
    std::unique_ptr<TControl> operator()(const ControlKind::Label &label) const
    {
        return std::make_unique<NullLabel>(row.visible, form, label.caption, label.announce);
    }
    std::unique_ptr<TControl> operator()(const ControlKind::Edit &) const
    {
        return std::make_unique<NullEdit>(row.visible);
    }
    std::unique_ptr<TControl> operator()(const ControlKind::Button &button) const
    {
        auto control = std::make_unique<NullButton>(row.visible, button.caption);
        if (button.onClick)
            control->OnClick = [owner = &form, handler = button.onClick](TObject *sender) { handler(*owner, sender); };
        return control;
    }
};

} // namespace

TForm::TForm(const FormLayout &layout)
    : m_native(std::make_unique<Native>(*this, layout))
{
}

TForm::~TForm() = default;

void TForm::announce(const std::string &message)
{
    m_native->announcements.push_back(message);
}

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
{
    for (const ControlRow &row : layout.controls)
        buildControl(row);
}

void TForm::Native::buildControl(const ControlRow &row)
{
    if (m_form.m_controls.count(row.name))
        throw std::runtime_error(std::string("The layout names ") + row.name + " twice");
    std::unique_ptr<TControl> control = std::visit(ControlBuilder{m_form, row}, row.kind);
    m_form.m_controls.emplace(row.name, Entry{control.get()});
    m_controls.push_back(std::move(control));
}
