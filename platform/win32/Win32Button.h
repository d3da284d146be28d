// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TButton.h"
#include "platform/win32/NativeControl.h"

// A BUTTON push button that never becomes a default button; its window clicks it on Enter too.
class Win32Button : public TButton, public NativeControl {
public:
    Win32Button(HWND parent, int id, const ControlRow &row, const ControlKind::Button &button,
                const Placement &placement);

    bool Visible() const override { return isShown(); }
    std::string Caption() const override { return m_caption; }

    // Runs OnClick through the application's event delivery.
    void click() { runOnClick(); }

protected:
    void changeVisibility(bool visible) override { show(visible); }

private:
    std::string m_caption;
};
