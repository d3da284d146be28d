// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QByteArray;

// Whether a display server answers, found out by connecting to it as a client would and hanging
// up (X11: see below). Both work before the application object exists.
namespace DisplayProbe {

// An X server at `display` (as in DISPLAY) accepts a connection, its authorisation included. The
// connection of the last server that answered is kept open until the program ends.
bool x11Answers(const QByteArray &display);

// A Wayland compositor listens at `display` (as in WAYLAND_DISPLAY): an absolute socket path, or
// a name in `runtimeDir` (XDG_RUNTIME_DIR).
bool waylandAnswers(const QByteArray &display, const QByteArray &runtimeDir);

} // namespace DisplayProbe
