// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Chooses, before the application object exists, the Qt platform the window opens on. Qt aborts
// when its platform cannot be opened; deciding first lets the program end with a plain message.
namespace PlatformChoice {

// The platform the user chose in QT_QPA_PLATFORM is kept. Without one, X11 is preferred when an
// X server answers at DISPLAY (under a Wayland compositor that is XWayland, where a modal box is
// kept over its window and takes the keyboard); else Wayland at WAYLAND_DISPLAY. Sets
// QT_QPA_PLATFORM to the choice. Returns an empty text when a platform can be opened, otherwise
// the one line that says why none can.
std::string apply();

} // namespace PlatformChoice
