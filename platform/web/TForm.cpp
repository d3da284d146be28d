// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/TForm.h"

#include "platform/web/Page.h"
#include "platform/web/WebButton.h"
#include "platform/web/WebEdit.h"
#include "platform/web/WebImage.h"
#include "platform/web/WebLabel.h"
#include "platform/web/WindowMarkup.h"

#include <stdexcept>
#include <variant>

using emscripten::val;

namespace {

// Takes over the element of a row's control for `form`.
struct ControlBuilder {
    TForm &form;
    const ControlRow &row;
    val element;

    std::unique_ptr<TControl> operator()(const ControlKind::Image &image) const
    {
        return std::make_unique<WebImage>(element, image.picture);
    }
    std::unique_ptr<TControl> operator()(const ControlKind::Label &label) const
    {
        return std::make_unique<WebLabel>(element, form, label.caption, label.announce);
    }
    std::unique_ptr<TControl> operator()(const ControlKind::Edit &) const { return std::make_unique<WebEdit>(element); }
    std::unique_ptr<TControl> operator()(const ControlKind::Button &button) const
    {
        auto control = std::make_unique<WebButton>(element, row.name, button.caption);
        if (button.onClick) {
            control->OnClick = [owner = &form, handler = button.onClick](TObject *sender) { handler(*owner, sender); };
        }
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
    m_native->announce(message);
}

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
    , m_window(Page::windowOf(windowMarkup(layout)))
    , m_liveRegion(m_window.call<val>("querySelector", std::string("[aria-live]")))
{
    // A window that cannot be built leaves the page at once: the start-up's report stands alone.
    try {
        for (const ControlRow &row : layout.controls)
            buildControl(row);
    } catch (...) {
        m_window.call<void>("remove");
        throw;
    }
    Page::listen(m_window);
    Page::watchDensity();
}

TForm::Native::~Native()
{
    m_window.call<void>("remove");
}

void TForm::Native::buildControl(const ControlRow &row)
{
    if (m_form.m_controls.count(row.name))
        throw std::runtime_error(std::string("The layout names ") + row.name + " twice");
    val element = m_window.call<val>("querySelector", "[data-name=\"" + std::string(row.name) + "\"]");
    if (element.isNull())
        throw std::runtime_error(std::string("The page has no control ") + row.name);
    std::unique_ptr<TControl> control = std::visit(ControlBuilder{m_form, row, element}, row.kind);
    m_form.m_controls.emplace(row.name, Entry{control.get()});
    m_controls.push_back(std::move(control));
}

void TForm::Native::show()
{
    // The page shows its window as soon as its styles lay it out; from here it is the program's.
    m_window.call<void>("removeAttribute", std::string("hidden"));
    Page::takeEarlyPress();
    val stops = m_window.call<val>("querySelectorAll", std::string("button:not([hidden]), input:not([hidden])"));
    if (stops["length"].as<int>() == 0)
        return;
    // Focused at once, before any key can arrive, but without the scroll that would lay the page
    // out before its first frame; the scroll, where one is needed, comes in that frame.
    val options = val::object();
    options.set("preventScroll", true);
    stops[0].call<void>("focus", options);
    Page::revealFocus();
}

void TForm::Native::announce(const std::string &message)
{
    // The same words twice in a row are no change to a live region; a trailing no-break space,
    // which no voice reads, makes them one.
    const std::string current = m_liveRegion["textContent"].as<std::string>();
    m_liveRegion.set("textContent", current == message ? message + "\u00a0" : message);
}
