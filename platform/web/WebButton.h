// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TButton.h"
#include "platform/web/WebControl.h"

#include <string>

// A push button as a <button>, outside any form, so that it is never a default button: the
// browser clicks it on Enter, keypad Enter and Space only while it has the focus.
class WebButton : public WebControl<TButton> {
public:
    // `element` is the button's, whose id is `id`.
    WebButton(emscripten::val element, const std::string &id, const std::string &caption);
    ~WebButton() override;

    std::string Caption() const override { return m_caption; }

    // Runs the OnClick of the button whose element is `id`, if it is shown.
    static void press(const std::string &id);

private:
    std::string m_id;
    std::string m_caption;
};
