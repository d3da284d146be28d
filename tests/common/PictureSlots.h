// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercise/TaskCatalogue.h"
#include "platform/qt/QtImage.h"
#include "window/Unit1.h"

#include <QList>

// The exercise window's picture slots, in the tasks' order.
inline QList<QtImage *> pictureSlotsOf(const TForm1 &form)
{
    QList<QtImage *> found;
    for (Control slot : TaskCatalogue::PictureSlots)
        found << widgetOf(form.control<TImage>(nameOf(slot)));
    return found;
}
