// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control of the platform interface (`Interface`) that keeps its state in memory and shows
// nothing. A new platform's controls keep the same rules with their toolkit's widgets: hiding the
// control with the focus leaves none focused (the null platform has no focus, as nothing is typed
// into it).
template <class Interface>
class NullControl : public Interface {
public:
    explicit NullControl(bool visible)
        : m_visible(visible)
    {
    }

    bool Visible() const override { return m_visible; }

protected:
    void changeVisibility(bool visible) override { m_visible = visible; }

private:
    bool m_visible;
};
