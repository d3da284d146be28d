// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QByteArray;

// Whether a display server answers, found out by connecting to it as a client would and hanging
// up (X11: see below). Both work before the application object exists. A server that accepts the
// connection but says nothing within a few seconds counts as not answering: Qt would wait for it
// without a limit.
namespace DisplayProbe {

enum class Answer {
    Yes,
    No,
    // X11: the server answers, but has no screen of the number the display names (":0.1").
    NoSuchScreen,
};

// An X server at `display` (as in DISPLAY) accepts a connection, its authorisation included, and
// has the screen it names. The connection of the last server that answered is kept open until the
// program ends.
Answer x11Answers(const QByteArray &display);

// A Wayland compositor answers at `display` (as in WAYLAND_DISPLAY): an absolute socket path, or
// a name in `runtimeDir` (XDG_RUNTIME_DIR).
Answer waylandAnswers(const QByteArray &display, const QByteArray &runtimeDir);

} // namespace DisplayProbe
