// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/clicks/InertWindow.h"

// Keeps each control's visibility and each field's text in arrays, with indexOf giving the slot,
// and draws nothing.
void InertWindow::setControlVisible(Control control, bool visible)
{
    m_visible[indexOf(control)] = visible;
}

std::string InertWindow::fieldText(Field field) const
{
    return m_texts[indexOf(field)];
}

void InertWindow::setFieldText(Field field, const std::string &text)
{
    m_texts[indexOf(field)] = text;
}
