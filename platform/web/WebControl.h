// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <emscripten/val.h>

#include <utility>

// A control of the platform interface (`Interface`) as an element of the page, with the Visible
// property they share: the element's `hidden`, which takes it out of view, off the pointer's way,
// out of the tab order and away from assistive technology.
template <class Interface>
class WebControl : public Interface {
public:
    explicit WebControl(emscripten::val element)
        : m_element(std::move(element))
    {
    }

    bool Visible() const override { return !m_element["hidden"].template as<bool>(); }

    // A handle of the element: what is done through it is done to the element.
    emscripten::val element() const { return m_element; }

protected:
    // Hiding the control that holds the focus leaves its window without a focused control.
    void changeVisibility(bool visible) override
    {
        if (!visible && emscripten::val::global("document")["activeElement"] == m_element)
            m_element.call<void>("blur");
        m_element.set("hidden", !visible);
    }

private:
    emscripten::val m_element;
};
