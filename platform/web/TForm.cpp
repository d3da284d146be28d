// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/TForm.h"

#include "platform/web/Page.h"
#include "platform/web/WebButton.h"
#include "platform/web/WebEdit.h"
#include "platform/web/WebImage.h"
#include "platform/web/WebLabel.h"
#include "platform/web/WindowMarkup.h"

#include <stdexcept>

using emscripten::val;

TForm::TForm(const FormLayout &layout)
    : m_native(std::make_unique<Native>(*this, layout))
{
}

TForm::~TForm() = default;

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
    , m_window(Page::windowOf(windowMarkup(layout)))
    , m_liveRegion(m_window.call<val>("querySelector", std::string("[aria-live]")))
{
    // A window that cannot be built leaves the page at once: the start-up's report stands alone.
    try {
        form.buildControls(layout, *this);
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

val TForm::Native::elementOf(const ControlRow &row) const
{
    val element = m_window.call<val>("querySelector", "[data-name=\"" + std::string(row.name) + "\"]");
    if (element.isNull())
        throw std::runtime_error(std::string("The page has no control ") + row.name);
    return element;
}

TImage &TForm::Native::makeImage(const ControlRow &row, const ControlKind::Image &image)
{
    return keep(m_controls, std::make_unique<WebImage>(elementOf(row), image.picture));
}

TLabel &TForm::Native::makeLabel(const ControlRow &row, const ControlKind::Label &label)
{
    return keep(m_controls, std::make_unique<WebLabel>(m_form, label, elementOf(row)));
}

TEdit &TForm::Native::makeEdit(const ControlRow &row, const ControlKind::Edit &)
{
    return keep(m_controls, std::make_unique<WebEdit>(elementOf(row)));
}

TButton &TForm::Native::makeButton(const ControlRow &row, const ControlKind::Button &button)
{
    return keep(m_controls, std::make_unique<WebButton>(elementOf(row), row.name, button.caption));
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

void TForm::announce(const std::string &message)
{
    m_native->announce(message);
}

void TForm::Native::announce(const std::string &message)
{
    // The same words twice in a row are no change to a live region; a trailing no-break space,
    // which no voice reads, makes them one.
    const std::string current = m_liveRegion["textContent"].as<std::string>();
    m_liveRegion.set("textContent", current == message ? message + "\u00a0" : message);
}
