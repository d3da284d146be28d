// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TApplication.h"

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/FontMapping.h"
#include "platform/qt/PlainPlatformTheme.h"
#include "platform/qt/PlatformChoice.h"
#include "platform/qt/TForm.h"
#include "platform/qt/accessibility/AccessibleFactory.h"
#include "platform/qt/accessibility/ScreenReaderWatcher.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

// Qt keeps the argument count and list it is given for the whole run.
int qtArgumentCount = 1;
char fallbackName[] = "Kolmira";
char *qtArguments[] = {fallbackName, nullptr};

// The arguments Qt is given: the program's path alone. The title comes from the program file,
// which Qt finds without it.
int &qtArgumentsFor(char *programPath)
{
    if (programPath)
        qtArguments[0] = programPath;
    return qtArgumentCount;
}

} // namespace

TApplication::TApplication(int, char *argv[])
{
    const std::string noPlatform = PlatformChoice::apply();
    if (!noPlatform.empty()) {
        std::fprintf(stderr, "%s\n", noPlatform.c_str());
        return;
    }
    // On GTK-based desktops Qt would load GTK for its theme; the window draws no GTK of its own.
    preferPlainPlatformTheme();
    m_native = std::make_unique<Native>(argv[0]);
}

TApplication::~TApplication() = default;

TApplication::Native::Native(char *programPath)
    : QApplication(qtArgumentsFor(programPath), qtArguments)
{
    // Before any window: the window and its controls are presented to assistive technology
    // through this factory alone.
    AccessibleFactory::install();
    // Made before any window, so that it sees Qt's accessibility bridge being made.
    m_screenReaderWatcher = new ScreenReaderWatcher(this);
    // The title names the program to the desktop (its window class) and heads the error box; the
    // window's own caption is its layout's.
    setApplicationName(applicationTitleFromPath(applicationFilePath()));
    setTitle(applicationName().toStdString());
    // On Wayland the desktop matches the window to its menu entry by this id; on X11 by the
    // window class, which is the application name.
    setDesktopFileName(QStringLiteral("org.kolmira.Kolmira"));
    // Every window without an icon of its own shows this one.
    setWindowIcon(MainIcon());
}

TApplication::Native::~Native() = default;

QIcon TApplication::Native::MainIcon()
{
    QIcon icon;
    for (int size : {32, 48, 64}) {
        // Named as PNG, and that alone: guessing the format would load every image plug-in to ask.
        QImageReader reader(QStringLiteral(":/icons/MAINICON-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

void TApplication::UseFont(const StoredFont &stored)
{
    if (!m_native)
        return;
    // Qt's own message boxes and menus keep the face the platform gives them.
    const QFont boxFont = QApplication::font("QMessageBox");
    const QFont menuFont = QApplication::font("QMenu");
    QApplication::setFont(fontFor(stored));
    QApplication::setFont(boxFont, "QMessageBox");
    QApplication::setFont(menuFont, "QMenu");
}

void TApplication::Run()
{
    if (!m_forms.empty()) {
        QWidget *mainForm = &m_forms.front()->native();
        mainForm->show();
        // Without a window manager nothing else would give the new window the keyboard.
        mainForm->activateWindow();
        m_native->exec();
    }
    m_forms.clear();
}

bool TApplication::Native::notify(QObject *receiver, QEvent *event)
{
    // Handlers are run through deliverEvent; this catches whatever else escapes an event.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TApplication::reportFailure(std::current_exception());
        return true;
    }
}
