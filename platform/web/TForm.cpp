// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/TForm.h"

#include "platform/web/Page.h"
#include "platform/web/WebButton.h"
#include "platform/web/WebEdit.h"
#include "platform/web/WebImage.h"
#include "platform/web/WebLabel.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

using emscripten::val;

namespace {

std::string cssColorOf(SystemColor color)
{
    switch (color) {
    case SystemColor::BtnFace: return "ButtonFace";
    }
    return "Canvas";
}

// A control as the page sees it and as the window's code does.
struct BuiltControl {
    val element;
    std::unique_ptr<TControl> control;
};

template <class Control>
BuiltControl built(std::unique_ptr<Control> control)
{
    val element = control->element();
    return {element, std::move(control)};
}

// Makes the control of a row's kind for `form`.
struct ControlBuilder {
    TForm &form;
    const ControlRow &row;

    BuiltControl operator()(const ControlKind::Image &image) const
    {
        return built(std::make_unique<WebImage>(image.picture, row.accessibleName, row.accessibleDescription));
    }
    BuiltControl operator()(const ControlKind::Label &label) const
    {
        auto control = std::make_unique<WebLabel>(form, label.caption, row.accessibleName, label.announce);
        if (label.font)
            Page::setStyle(control->element(), "font", Page::cssFont(*label.font));
        return built(std::move(control));
    }
    BuiltControl operator()(const ControlKind::Edit &edit) const
    {
        auto control = std::make_unique<WebEdit>(edit.readOnly);
        if (!row.accessibleName.empty())
            control->element().call<void>("setAttribute", std::string("aria-label"), row.accessibleName);
        return built(std::move(control));
    }
    BuiltControl operator()(const ControlKind::Button &button) const
    {
        auto control = std::make_unique<WebButton>(row.name, button.caption);
        if (button.font)
            Page::setStyle(control->element(), "font", Page::cssFont(*button.font));
        if (button.onClick) {
            control->OnClick = [owner = &form, handler = button.onClick](TObject *sender) { handler(*owner, sender); };
        }
        return built(std::move(control));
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
    , m_window(Page::create("main", "window"))
    , m_liveRegion(Page::create("div", "spoken"))
{
    m_window.set("hidden", true);
    m_window.call<void>("setAttribute", std::string("aria-label"), std::string(layout.caption));
    Page::setStyle(m_window, "width", std::to_string(layout.width) + "px");
    Page::setStyle(m_window, "height", std::to_string(layout.height) + "px");
    Page::setStyle(m_window, "background", cssColorOf(layout.color));
    Page::setStyle(m_window, "font", Page::cssFont(layout.font));

    // The window's caption, which a title bar would show, for those who read the page by its
    // headings.
    val caption = Page::create("h1", "spoken");
    caption.set("textContent", std::string(layout.caption));
    m_window.call<void>("append", caption);

    // Pictures and labels first, in their stored order, so that the edit fields and buttons lie
    // above them; those in tab order after them, in that order, which is the page's.
    std::vector<const ControlRow *> rows;
    for (const ControlRow &row : layout.controls)
        rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const ControlRow *a, const ControlRow *b) {
        return a->tabOrder().value_or(-1) < b->tabOrder().value_or(-1);
    });
    for (const ControlRow *row : rows)
        buildControl(*row);

    m_liveRegion.call<void>("setAttribute", std::string("role"), std::string("status"));
    m_window.call<void>("append", m_liveRegion);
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
    auto [element, control] = std::visit(ControlBuilder{m_form, row}, row.kind);

    element.call<void>("setAttribute", std::string("data-name"), std::string(row.name));
    if (std::holds_alternative<ControlKind::Label>(row.kind)) {
        // A label sizes itself to its caption; its stored size is a note.
        Page::setStyle(element, "left", std::to_string(row.bounds.left) + "px");
        Page::setStyle(element, "top", std::to_string(row.bounds.top) + "px");
    } else {
        Page::place(element, row.bounds);
    }
    element.set("hidden", !row.visible);
    m_window.call<void>("append", element);
    m_form.m_controls.emplace(row.name, Entry{control.get()});
    m_controls.push_back(std::move(control));
}

void TForm::Native::show()
{
    Page::document()["body"].call<void>("append", m_window);
    m_window.set("hidden", false);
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
