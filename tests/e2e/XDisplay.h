// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

// The few things the end-to-end test asks of the X server directly.
class XDisplay {
public:
    XDisplay(); // the display named by DISPLAY
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    bool isOpen() const { return m_display != nullptr; }

    // The window's client area in screen coordinates.
    QRect windowRect(unsigned long window) const;
    QString windowClass(unsigned long window) const;
    // The frame a window manager drew around the window; none without a window manager.
    QMargins frameExtents(unsigned long window) const;
    bool hasWindowManager() const;
    // The screen's area that the window manager leaves to windows; the whole screen without one.
    QRect workArea() const;
    // Sets the X resources that programs read at start, such as Xft.dpi.
    void setResources(const QByteArray &resources) const;
    QImage grabScreen() const;
    // Asks the window to close, as a window manager's close button does.
    void closeWindow(unsigned long window) const;

private:
    // A property of four 32-bit cardinals, as the window manager hints come.
    std::optional<std::array<long, 4>> fourCardinals(unsigned long window, const char *property) const;

    struct _XDisplay *m_display;
};
