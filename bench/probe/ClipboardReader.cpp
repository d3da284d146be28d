// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardReader.h"

#include "Clock.h"
#include "ScreenWatch.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <stdexcept>

// Reads the text a program puts on the clipboard, over the X selection protocol, with an unmapped
// window of its own to receive notices and data. textCopiedBy triggers the copy, waits for the
// clipboard's owner to change, then asks that owner for UTF-8 text and waits for the answer. The
// destructor uses the ScreenWatch's display, so that object must outlive the reader.
ClipboardReader::ClipboardReader(ScreenWatch &screen)
    : m_screen(screen)
    , m_window(XCreateSimpleWindow(screen.display(), screen.root(), 0, 0, 1, 1, 0, 0, 0))
    , m_clipboard(XInternAtom(screen.display(), "CLIPBOARD", False))
    , m_utf8(XInternAtom(screen.display(), "UTF8_STRING", False))
    , m_property(XInternAtom(screen.display(), "PROBE_CLIPBOARD", False))
{
    XFixesSelectSelectionInput(screen.display(), m_window, m_clipboard, XFixesSetSelectionOwnerNotifyMask);
    // Makes the server take the subscription before the constructor returns, so a copy made right
    // after is not missed.
    XSync(screen.display(), False);
}

ClipboardReader::~ClipboardReader()
{
    XDestroyWindow(m_screen.display(), m_window);
}

std::string ClipboardReader::textCopiedBy(const std::function<void()> &copy, double timeoutMs)
{
    // One deadline covers both waits, so the second gets what the first left over.
    const double deadline = monotonicMs() + timeoutMs;
    const int ownerChange = m_screen.fixesEventBase() + XFixesSelectionNotify;
    copy();
    const auto changed = m_screen.waitFor(
        [&](const XEvent &event) {
            return event.type == ownerChange
                && reinterpret_cast<const XFixesSelectionNotifyEvent &>(event).selection == m_clipboard;
        },
        deadline);
    if (!changed)
        throw std::runtime_error("The program did not copy to the clipboard");

    XConvertSelection(m_screen.display(), m_clipboard, m_utf8, m_property, m_window, CurrentTime);
    XFlush(m_screen.display());
    const auto answered = m_screen.waitFor(
        [&](const XEvent &event) { return event.type == SelectionNotify && event.xselection.requestor == m_window; },
        deadline);
    // A property of None is the owner's refusal to convert.
    if (!answered || answered->event.xselection.property == None)
        throw std::runtime_error("The program did not hand over the clipboard's text");

    Atom type = None;
    int format = 0;
    unsigned long length = 0, remaining = 0;
    unsigned char *data = nullptr;
    // The length is in 32-bit units, so 1024 asks for up to 4096 bytes.
    XGetWindowProperty(m_screen.display(), m_window, m_property, 0, 1024, True, AnyPropertyType, &type, &format,
                       &length, &remaining, &data);
    std::string text = data ? std::string(reinterpret_cast<char *>(data), length) : std::string();
    if (data)
        XFree(data);
    return text;
}
