// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/web/WebControl.h"

#include <string>

// A one-line edit field as an <input>, outside any form: Enter in it submits nothing. Of a pasted
// text it takes the first line (platform/PastedText.h).
class WebEdit : public WebControl<TEdit> {
public:
    // A read-only field (its element's readonly) takes the focus and lets its text be selected
    // and copied, not typed over.
    explicit WebEdit(emscripten::val element);

    std::string Text() const override;

protected:
    void changeText(const std::string &text) override;
};
