// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TLabel.h"
#include "platform/win32/NativeControl.h"

#include <string>

class Announcer;

// A STATIC text of one line, sized to its caption in its font; one marked to announce itself is
// announced each time it is shown.
class Win32Label : public TLabel, public NativeControl {
public:
    Win32Label(HWND parent, int id, const ControlRow &row, const ControlKind::Label &label, Announcer &announcer,
               const Placement &placement);

    bool Visible() const override { return isShown(); }
    void announceAgain() override;

    void rescale(UINT dpi, HFONT font) override;

protected:
    void changeVisibility(bool visible) override;

private:
    // Made at the size of its caption in its font.
    static HWND createLabel(HWND parent, int id, const ControlRow &row, const char *caption,
                            const Placement &placement);

    std::string m_caption;
    Announce m_announce;
    Announcer &m_announcer;
};
