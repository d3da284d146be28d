// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/PastedText.h"
#include "platform/TEdit.h"
#include "platform/null/NullControl.h"

#include <string>
#include <string_view>

// An edit field's text, which a test types with SetText or pastes. A new platform's field has no
// length limit either.
class NullEdit : public NullControl<TEdit> {
public:
    using NullControl::NullControl;

    std::string Text() const override { return m_text; }

    // Pastes `text` over the whole text, selected: the field takes its first line, as every
    // platform's one-line field does (platform/PastedText.h).
    void paste(const std::string &text) { m_text = pastedLine(std::string_view(text)); }

protected:
    void changeText(const std::string &text) override { m_text = text; }

private:
    std::string m_text;
};
