// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/paste/PasteRun.h"

#include "exercise/ExerciseState.h"
#include "exercise/TaskRandom.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/TForm.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

namespace {

// Measures one paste on a live form by sending key and mouse events through QTest and reading the
// memory figures from /proc/self/status. measurePaste keeps a fixed order of paste, check,
// dismissing the box and clearing the field, with memory read between the steps. A paste, box or
// clearing that does not take effect throws, so no figures come back from a half-done run; an
// unreadable status gives -1 instead.
qint64 statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon keeps the match to the whole name; a line "VmRSS:  5120 kB" gives 5120.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

void clickThrough(QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(window, control->rect().center()));
}

} // namespace

PasteFigures measurePaste(qsizetype length)
{
    ExerciseState state;
    TaskRandom random;
    TForm1 form(state, random);
    widgetOf(form)->show();
    if (!QTest::qWaitForWindowExposed(widgetOf(form)))
        throw std::runtime_error("The window was not exposed");
    clickThrough(widgetOf(form.Button1));
    QCoreApplication::processEvents();
    widgetOf(form.Edit3)->setFocus();
    QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('7')));

    PasteFigures figures;
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(widgetOf(form.Edit3), Qt::Key_V, Qt::ControlModifier);
    // repaint() draws at once, so the drawing falls within the measured time instead of waiting
    // for the event loop.
    widgetOf(form.Edit3)->repaint();
    figures.pasteMs = clock.nsecsElapsed() / 1e6;
    if (widgetOf(form.Edit3)->text().size() != length)
        throw std::runtime_error("The paste did not reach the answer field whole");

    // The box runs its own event loop inside the click; it is looked for on every pass of it.
    QTimer look;
    look.setInterval(0);
    bool seen = false;
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Until the box is exposed it is not on the screen, so the next timeout looks again.
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        box->repaint();
        figures.boxMs = clock.nsecsElapsed() / 1e6;
        seen = true;
        look.stop();
        // Accepting the box ends its loop; until then the click on Button2 does not return.
        box->accept();
    });
    look.start();
    clock.restart();
    clickThrough(widgetOf(form.Button2));
    if (!seen)
        throw std::runtime_error("The error box did not appear");
    QCoreApplication::processEvents();

    // VmHWM is a high-water mark, which does not fall when memory is freed.
    figures.peakKiB = statusKiB("VmHWM");
    figures.afterKiB = statusKiB("VmRSS");

    // Cleared as a pupil would, with the keyboard.
    widgetOf(form.Edit3)->setFocus();
    QTest::keySequence(widgetOf(form.Edit3), QKeySequence::SelectAll);
    QTest::keyClick(widgetOf(form.Edit3), Qt::Key_Delete);
    if (!widgetOf(form.Edit3)->text().isEmpty())
        throw std::runtime_error("The answer field was not cleared");
    // Lets pending events run before the last reading.
    QTest::qWait(100);
    figures.keptKiB = statusKiB("VmRSS");
    return figures;
}
