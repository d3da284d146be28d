// SPDX-License-Identifier: GPL-3.0-or-later
#include "InertWindow.h"

void InertWindow::setControlVisible(Control control, bool visible)
{
    m_visible[static_cast<std::size_t>(control)] = visible;
}

std::string InertWindow::controlText(Control edit) const
{
    return m_texts[static_cast<std::size_t>(edit)];
}

void InertWindow::setControlText(Control edit, const std::string &text)
{
    m_texts[static_cast<std::size_t>(edit)] = text;
}
