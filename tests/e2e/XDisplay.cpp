// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/XDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Queries and drives the X server over one Xlib connection, opened here and closed by the
// destructor. Each call makes its own request on that connection and keeps no result between
// calls. Frame and work area share one property reader, which yields nothing unless exactly four
// 32-bit values come back. Callers check isOpen() first, since the other methods use the
// connection without testing it.
XDisplay::XDisplay()
    : m_display(XOpenDisplay(nullptr))
{
}

XDisplay::~XDisplay()
{
    // The pointer is null when no display could be opened.
    if (m_display)
        XCloseDisplay(m_display);
}

QRect XDisplay::windowRect(unsigned long window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    // A window manager may put the window inside a frame, and the attributes' x and y are relative
    // to that parent. Translating the window's own origin to the root gives screen coordinates
    // either way.
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

QString XDisplay::windowClass(unsigned long window) const
{
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint))
        return {};
    // The class is copied before both strings, which Xlib allocated, are freed.
    const QString result = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

QMargins XDisplay::frameExtents(unsigned long window) const
{
    const auto value = fourCardinals(window, "_NET_FRAME_EXTENTS");
    if (!value)
        return {};
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(int((*value)[0]), int((*value)[2]), int((*value)[1]), int((*value)[3]));
}

bool XDisplay::hasWindowManager() const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    const bool found = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data)
            == Success
        && data && count == 1;
    // Freed whatever the count was, as Xlib can return a buffer even for an empty property.
    if (data)
        XFree(data);
    return found;
}

QRect XDisplay::workArea() const
{
    const Window root = DefaultRootWindow(m_display);
    // With several desktops the property holds four values for each; only the first desktop's are
    // read.
    if (const auto value = fourCardinals(root, "_NET_WORKAREA"))
        return QRect(int((*value)[0]), int((*value)[1]), int((*value)[2]), int((*value)[3]));
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, root, &attributes);
    return QRect(0, 0, attributes.width, attributes.height);
}

std::optional<std::array<long, 4>> XDisplay::fourCardinals(unsigned long window, const char *property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    const Atom atom = XInternAtom(m_display, property, False);
    if (XGetWindowProperty(m_display, window, atom, 0, 4, False, XA_CARDINAL, &type, &format, &count, &remaining, &data)
            != Success
        || !data)
        return std::nullopt;
    std::optional<std::array<long, 4>> result;
    // A property of another type or with fewer values ends here with an empty result.
    if (format == 32 && count == 4) {
        const auto *value = reinterpret_cast<const long *>(data); // format 32 comes as longs
        result = std::array<long, 4>{value[0], value[1], value[2], value[3]};
    }
    XFree(data);
    return result;
}

void XDisplay::setResources(const QByteArray &resources) const
{
    XChangeProperty(m_display, DefaultRootWindow(m_display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(resources.constData()), int(resources.size()));
    // Waits until the server has handled the change, so a program started next reads the new
    // resources.
    XSync(m_display, False);
}

QImage XDisplay::grabScreen() const
{
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, root, &attributes);
    XImage *image = XGetImage(m_display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Red is taken from the high byte, blue from the low: 0x336699 gives 51, 102, 153.
            line[x] = qRgb((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    }
    XDestroyImage(image);
    return result;
}

void XDisplay::closeWindow(unsigned long window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    // No reply is awaited, so the request must be pushed out of Xlib's buffer.
    XFlush(m_display);
}
