// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TApplication.h"

#include <QApplication>
#include <QIcon>

class ScreenReaderWatcher;

// TApplication's part on Qt: the QApplication, which runs the message loop and catches what
// escapes an event.
class TApplication::Native : public QApplication {
public:
    // Qt is given the program's path alone: it takes options of its own from the command line
    // (-platform, -stylesheet, -qwindowtitle ...), and the program takes none.
    explicit Native(char *programPath);
    ~Native() override;

    // The program's icon: MAINICON's 32-pixel image and the 48- and 64-pixel ones drawn from it.
    // Windows carry these; larger sizes come from the icon theme the desktop entry names.
    static QIcon MainIcon();

    bool notify(QObject *receiver, QEvent *event) override;

    const ScreenReaderWatcher *screenReaderWatcher() const { return m_screenReaderWatcher; }

private:
    ScreenReaderWatcher *m_screenReaderWatcher = nullptr;
};
