// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/null/NullControl.h"

#include <string>

// An edit field's text. A test types into it with SetText; a new platform's field also takes of a
// pasted text its first line (platform/PastedText.h) and has no length limit.
class NullEdit : public NullControl<TEdit> {
public:
    using NullControl::NullControl;

    std::string Text() const override { return m_text; }
    void SetText(const std::string &text) override { m_text = text; }

private:
    std::string m_text;
};
