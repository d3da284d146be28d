// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TEdit.h"
#include "platform/win32/NativeControl.h"

// A one-line EDIT with a sunken border and no length limit. Of a pasted text it takes the first
// line (platform/PastedText.h).
class Win32Edit : public TEdit, public NativeControl {
public:
    Win32Edit(HWND parent, int id, const ControlRow &row, const ControlKind::Edit &edit, const Placement &placement);

    bool Visible() const override { return isShown(); }
    std::string Text() const override;

protected:
    void changeVisibility(bool visible) override { show(visible); }
    void changeText(const std::string &text) override;
};
