// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtRect.h"
#include "tests/common/WaitFor.h"
#include "tests/e2e/XDisplay.h"
#include "tests/e2e/Xdotool.h"
#include "window/Form1Layout.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Places in the window's client area, as the stored layout puts them.
QRect storedBounds(const char *name)
{
    return qRectOf(Form1Layout().control(name).bounds);
}
const QRect PictureBand = storedBounds("Image1");
const QRect Edit1Box = storedBounds("Edit1");
const QRect Edit2Box = storedBounds("Edit2");
const QRect Edit3Box = storedBounds("Edit3");
const QRect RetryMessage = storedBounds("Label3");
const QRect Button2Box = storedBounds("Button2");
const QRect Button1Box = storedBounds("Button1");
const QRect CreditsLine = storedBounds("Label4");
// What the controls take together, from the client area's top-left corner: the pictures' right
// edge, and the credits line as tall as one line of its 11 px face.
const QSize ControlsExtent(649, 373);

// Pixels of `area` unlike the window's background; `dark` counts only those of text and frames.
int inkIn(const QImage &window, const QRect &area, bool dark = false)
{
    const QRgb background = window.pixel(5, 5);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (dark ? qGray(pixel) < 100 : pixel != background)
                ++count;
        }
    }
    return count;
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private:
    XDisplay display;
    QProcess windowManager;
    QProcess program;
    unsigned long window = 0;
    QString artifacts = QStringLiteral(KOLMIRA_ARTIFACTS);

    QImage windowImage() const { return display.grabScreen().copy(display.windowRect(window)); }
    void save(const QImage &image, const char *name) const { image.save(artifacts + "/" + name + ".png"); }

    QStringList programWindows() const { return kolmiraWindowsOf(program.processId()); }
    // The screen's density the run is for: KOLMIRA_E2E_DPI, else the usual 96.
    static int dpi()
    {
        bool given = false;
        const int value = qEnvironmentVariableIntValue("KOLMIRA_E2E_DPI", &given);
        return given ? value : 96;
    }

    void clickAt(const QRect &box)
    {
        const QPoint centre = display.windowRect(window).topLeft() + box.center();
        xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
        xdotool({"click", "1"});
    }

    void typeAnswer(const QString &answer)
    {
        clickAt(Edit3Box);
        xdotool({"key", "ctrl+a", "BackSpace"});
        xdotool({"type", "--delay", "20", answer});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.isOpen(), "no X server: run this under xvfb-run");
        QDir().mkpath(artifacts);
        // Run again under a window manager, so the window gets a frame as on a desktop.
        const QStringList manager = QProcess::splitCommand(qEnvironmentVariable("KOLMIRA_E2E_WINDOW_MANAGER"));
        if (!manager.isEmpty()) {
            windowManager.start(manager.first(), manager.mid(1));
            QVERIFY2(waitFor([this] { return display.hasWindowManager(); }), "the window manager did not start");
        }
        // A denser screen, as a desktop sets it for Qt: in the X resources.
        if (dpi() != 96)
            display.setResources("Xft.dpi:\t" + QByteArray::number(dpi()) + "\n");
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(KOLMIRA_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(waitFor([this] { return !programWindows().isEmpty(); }), "the window Kolmira never appeared");
        window = programWindows().first().toULong();
    }

    // The stored place and size are those of the outer frame; without a window manager there is
    // no frame and the client area has them. A frame too tall or too wide to leave the controls
    // their room makes the window that much larger. Where the window manager leaves a window
    // that runs past the screen's work area there, it comes back just far enough to fit, its size
    // unchanged. On a denser screen all of that is scaled, to a pixel or two of rounding.
    void theWindowOpensWhereAndAsLargeAsStored()
    {
        const FormLayout &layout = Form1Layout();
        const double scale = dpi() / 96.0;
        const auto scaled = [scale](int length) { return int(std::lround(length * scale)); };
        const QRect stored(scaled(layout.left), scaled(layout.top), scaled(layout.width), scaled(layout.height));
        const QSize controls(scaled(ControlsExtent.width()), scaled(ControlsExtent.height()));
        const bool framed = windowManager.state() != QProcess::NotRunning;
        const auto expectedOuter = [&] {
            const QMargins frame = display.frameExtents(window);
            const QSize client = stored.marginsRemoved(frame).size().expandedTo(controls);
            const QRect outer(stored.topLeft(), client.grownBy(frame));
            if (!framed)
                return outer;
            const QRect area = display.workArea();
            const int x = std::max(std::min(outer.x(), area.right() + 1 - outer.width()), area.x());
            const int y = std::max(std::min(outer.y(), area.bottom() + 1 - outer.height()), area.y());
            return QRect(QPoint(x, y), outer.size());
        };
        const int slack = dpi() == 96 ? 0 : 2;
        const auto near = [slack](const QRect &a, const QRect &b) {
            return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack
                && std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
        };
        QRect outer;
        const bool placed = waitFor(
            [&] {
                outer = display.windowRect(window).marginsAdded(display.frameExtents(window));
                return near(outer, expectedOuter());
            },
            5000);
        save(display.grabScreen(),
             qPrintable(QString("0-placed-%1x%2-%3dpi")
                            .arg(display.workArea().width())
                            .arg(display.workArea().height())
                            .arg(dpi())));
        QVERIFY2(placed,
                 qPrintable(QString("outer frame %1,%2 %3x%4 with frame %5/%6/%7/%8")
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())
                                .arg(display.frameExtents(window).left())
                                .arg(display.frameExtents(window).top())
                                .arg(display.frameExtents(window).right())
                                .arg(display.frameExtents(window).bottom())));
        QCOMPARE(display.frameExtents(window).isNull(), !framed);
        if (framed)
            QVERIFY(display.workArea().adjusted(-slack, -slack, slack, slack).contains(outer));
        QCOMPARE(display.windowClass(window), QString("Kolmira"));
    }

    // Nothing but background beyond the controls' extent: a scroll bar would be drawn there.
    void theWindowOpensWithTheCreditsLineWholeAndNoScrollBar()
    {
        const QString tall = qEnvironmentVariable("KOLMIRA_E2E_TALL_FRAME");
        if (!tall.isEmpty()) {
            const QMargins frame = display.frameExtents(window);
            QVERIFY2(Form1Layout().height - frame.top() - frame.bottom() < ControlsExtent.height(),
                     "the window manager's frame is too thin to show what this run is for");
        }
        QImage shot;
        QVERIFY(waitFor([&] {
            shot = windowImage();
            return inkIn(shot, CreditsLine, true) > 50;
        }));
        const bool framed = windowManager.state() != QProcess::NotRunning;
        save(shot, !framed ? "0-at-start" : tall.isEmpty() ? "0-at-start-framed" : "0-at-start-tall-frame");
        QVERIFY(shot.width() >= ControlsExtent.width() && shot.height() >= ControlsExtent.height());
        const QRect right(ControlsExtent.width(), 0, shot.width() - ControlsExtent.width(), shot.height());
        const QRect bottom(0, ControlsExtent.height(), shot.width(), shot.height() - ControlsExtent.height());
        QCOMPARE(inkIn(shot, right), 0);
        QCOMPARE(inkIn(shot, bottom), 0);
    }

    void itStartsWithNoTask()
    {
        QImage shot;
        QVERIFY(waitFor([&] {
            shot = windowImage();
            return inkIn(shot, Button1Box) > 0;
        }));
        save(shot, "1-no-task");
        QCOMPARE(inkIn(shot, PictureBand), 0);
        QCOMPARE(inkIn(shot, Button2Box), 0);
        QCOMPARE(inkIn(shot, RetryMessage), 0);
        QVERIFY(inkIn(shot, Button1Box, true) > 50);
    }

    // The keypad's Enter, as pupils who type numbers on the keypad press it; the screen reader
    // test presses the main one.
    void keypadEnterOnTheFocusedButtonDrawsATask()
    {
        xdotool({"key", "KP_Enter"});
        QImage shot;
        QVERIFY2(waitFor([&] {
                     shot = windowImage();
                     return inkIn(shot, Button1Box) == 0;
                 }),
                 "the keypad's Enter did not draw a task");
        save(shot, "2-task-open");
        QVERIFY(inkIn(shot, Button2Box, true) > 50);
        QVERIFY(inkIn(shot, Edit1Box.adjusted(3, 3, -3, -3), true) > 5);
        QVERIFY(inkIn(shot, Edit2Box.adjusted(3, 3, -3, -3), true) > 5);
        QCOMPARE(inkIn(shot, Edit3Box.adjusted(3, 3, -3, -3), true), 0);
        QVERIFY(inkIn(shot, PictureBand) > 0);
    }

    void aWrongAnswerShowsTheRetryMessage()
    {
        typeAnswer("9999"); // no task's value reaches it
        // The keypad's Enter in the field checks nothing; on the check button, Tab away, it does.
        xdotool({"key", "KP_Enter"});
        QTest::qWait(300);
        QCOMPARE(inkIn(windowImage(), RetryMessage), 0);
        xdotool({"key", "Tab", "KP_Enter"});
        QImage shot;
        QVERIFY2(waitFor([&] {
                     shot = windowImage();
                     return inkIn(shot, RetryMessage, true) > 50;
                 }),
                 "the keypad's Enter on the check button did not check the answer");
        save(shot, "3-wrong-answer");
        QVERIFY(inkIn(shot, Button2Box, true) > 50);
    }

    void anUnconvertibleAnswerOpensTheErrorBoxAndLeavesTheWindowAsItWas()
    {
        typeAnswer("-");
        // With the focus on the button the click will give it, and the pointer away, the window
        // must look after the box exactly as before it.
        xdotool({"key", "Tab"});
        xdotool({"mousemove", "--sync", "0", "0"});
        QTest::qWait(300);
        const QImage before = windowImage();
        clickAt(Button2Box);

        QStringList windows;
        QVERIFY2(waitFor([&] {
                     windows = programWindows();
                     return windows.size() == 2;
                 }),
                 "no error box titled with the application title appeared");
        windows.removeAll(QString::number(window));
        const unsigned long box = windows.first().toULong();
        QCOMPARE(display.windowClass(box), QString("Kolmira"));
        QTest::qWait(200);
        save(display.grabScreen(), "4-error-box");

        xdotool({"key", "Return"});
        QVERIFY2(waitFor([&] { return programWindows().size() == 1; }), "Enter did not dismiss the error box");
        xdotool({"mousemove", "--sync", "0", "0"});
        QImage after;
        const bool unchanged = waitFor(
            [&] {
                after = windowImage();
                return after == before;
            },
            3000);
        save(after, "5-after-error-box");
        QVERIFY2(unchanged, "the window changed behind the error box");
        QVERIFY(inkIn(after, RetryMessage, true) > 50);
    }

    void closingTheWindowEndsTheProgramWithExitCodeZero()
    {
        display.closeWindow(window);
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    void cleanupTestCase()
    {
        for (QProcess *process : {&program, &windowManager}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_e2e.moc"
