// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TApplication.h"

#include "platform/ApplicationTitle.h"
#include "platform/ErrorReport.h"
#include "platform/QtTranslations.h"
#include "platform/ScreenReaderWatcher.h"

#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

namespace {

QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Made before any window, so that it sees Qt's accessibility bridge being made.
    m_screenReaderWatcher = new ScreenReaderWatcher(this);
    // The title names the program to the desktop (its window class) and heads the error box; the
    // window's own caption is its layout's.
    setApplicationName(applicationTitleFromPath(applicationFilePath()));
    // On Wayland the desktop matches the window to its menu entry by this id; on X11 by the
    // window class, which is the application name.
    setDesktopFileName(QStringLiteral("org.kolmira.Kolmira"));
    // Every window without an icon of its own shows this one.
    setWindowIcon(MainIcon());
}

TApplication::~TApplication() = default;

QIcon TApplication::MainIcon()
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

void TApplication::UseFont(const QFont &font)
{
    // Qt's own message boxes and menus keep the face the platform gives them.
    const QFont boxFont = QApplication::font("QMessageBox");
    const QFont menuFont = QApplication::font("QMenu");
    setFont(font);
    setFont(boxFont, "QMessageBox");
    setFont(menuFont, "QMenu");
}

void TApplication::adoptForm(std::unique_ptr<QWidget> form)
{
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (!m_forms.empty()) {
        QWidget *mainForm = m_forms.front().get();
        mainForm->show();
        // Without a window manager nothing else would give the new window the keyboard.
        mainForm->activateWindow();
        exec();
    }
    m_forms.clear();
}

int TApplication::Execute(const std::function<void()> &program)
{
    try {
        program();
        return 0;
    } catch (...) {
        m_forms.clear();
        QtTranslations::installForUser();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), messageOf(std::current_exception()),
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("ApplicationError"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return 1;
    }
}

void TApplication::deliverEvent(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Handlers are run through deliverEvent; this catches whatever else escapes an event.
    if (m_screenReaderWatcher)
        m_screenReaderWatcher->noticeChildAdded(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportFailure(std::current_exception());
        return true;
    }
}

void TApplication::reportFailure(const std::exception_ptr &failure)
{
    QtTranslations::installForUser();
    ErrorReport::show(applicationName(), ErrorReport::reportText(messageOf(failure)));
}
