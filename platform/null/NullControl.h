// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control of the platform interface (`Interface`) that keeps its state in memory and shows
// nothing. A new platform's controls keep the same rules with their toolkit's widgets: setting the
// value a control has does nothing, and hiding the control with the focus leaves none focused
// (the null platform has no focus, as nothing is typed into it).
template <class Interface>
class NullControl : public Interface {
public:
    explicit NullControl(bool visible)
        : m_visible(visible)
    {
    }

    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override
    {
        if (visible == m_visible)
            return;
        m_visible = visible;
        if (visible)
            shown();
    }

protected:
    // Run each time the control comes into view.
    virtual void shown() {}

private:
    bool m_visible;
};
