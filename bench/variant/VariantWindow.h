// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The parts of the exercise window's start-up that the reference window leaves out.
struct Additions {
    bool icon = false;        // the six-size program icon from the resources
    bool smallIcon = false;   // only its PNG sizes up to 64 pixels: no .ico, so no image plugin
    bool fonts = false;       // the layout's fonts instead of the default one
    bool pictures = false;    // the five task pictures decoded from the resources
    bool noPictures = false;  // picture slots that hold nothing yet, as if decoded when first shown
    bool scrollArea = false;  // the controls inside a scroll area
};

// The reference window with some of the exercise window's start-up work added, one part at a
// time, to tell what each part costs. With no additions it is the reference window.
class VariantWindow : public QWidget {
public:
    explicit VariantWindow(const Additions &additions);
};
