// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The parts of the exercise window's start-up that the reference window leaves out.
struct Additions {
    bool icon = false;        // the program's window icon, as the application object loads it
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
