// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TForm.h"

#include "platform/FormLayout.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

#include <variant>

namespace {

// Turns a layout's rows into named controls: for each row in order, ControlMaker picks the factory
// call for the row's kind and addControl files the result under its name. The map holds plain
// pointers, since the platform's window owns the controls. A repeated name ends the building with
// an exception.
std::runtime_error namedTwice(std::string_view name)
{
    return std::runtime_error("The layout names " + std::string(name) + " twice");
}

// Has the factory make the control of a row of `form`.
struct ControlMaker {
    TForm &form;
    TForm::ControlFactory &factory;
    const ControlRow &row;

    TControl &operator()(const ControlKind::Image &image) const { return factory.makeImage(row, image); }
    TControl &operator()(const ControlKind::Label &label) const { return factory.makeLabel(row, label); }
    TControl &operator()(const ControlKind::Edit &edit) const { return factory.makeEdit(row, edit); }
    TControl &operator()(const ControlKind::Button &kind) const
    {
        TButton &button = factory.makeButton(row, kind);
        // The handler is copied, so the button does not depend on the row afterwards; the form is
        // captured by pointer and must outlive every click.
        if (kind.onClick)
            button.OnClick = [owner = &form, handler = kind.onClick](TObject *sender) { handler(*owner, sender); };
        return button;
    }
};

} // namespace

void TForm::buildControls(const FormLayout &layout, ControlFactory &factory)
{
    for (const ControlRow &row : layout.controls) {
        // Refused before anything of it is made.
        if (m_controls.contains(row.name))
            throw namedTwice(row.name);
        addControl(row.name, std::visit(ControlMaker{*this, factory, row}, row.kind));
    }
}

void TForm::addControl(std::string_view name, TControl &control)
{
    // An existing entry is left untouched when emplace returns false, so the first control keeps
    // the name. This check also covers callers that do not come through buildControls.
    if (!m_controls.emplace(std::string(name), Entry{&control}).second)
        throw namedTwice(name);
}
