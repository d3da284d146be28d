// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/null/NullButton.h"

#include <utility>

// Keeps a caption and simulates clicks, which reach runOnClick only while the button is visible.
NullButton::NullButton(bool visible, std::string caption)
    : NullControl(visible)
    , m_caption(std::move(caption))
{
}

void NullButton::click()
{
    if (Visible())
        runOnClick();
}
