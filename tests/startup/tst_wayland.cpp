// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/common/WaitFor.h"
#include "tests/e2e/XDisplay.h"
#include "tests/e2e/Xdotool.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// KOLMIRA_PROGRAM has to expand to a quoted string literal, since QStringLiteral builds the string
// at compile time.
const QString Program = QStringLiteral(KOLMIRA_PROGRAM);

// Gives 0 when xdotool prints nothing or something other than a number. No X window has ID 0, so
// the waits that compare with a real window simply go on polling.
unsigned long activeWindow()
{
    const QStringList active = xdotool({"getactivewindow"});
    return active.isEmpty() ? 0 : active.first().toULong();
}

} // namespace

// The program in a Wayland session of a real compositor, run headless, with Qt's Wayland platform
// installed: with XWayland there it opens on X11, where its error box is modal; without an X
// server it opens on Wayland.
class WaylandSessionTest : public QObject {
    Q_OBJECT

private:
    // Holds the compositor's Wayland socket and XWayland's authorisation file. As the first member
    // it is destroyed last, after the process objects that use it.
    QTemporaryDir runtimeDir;
    QProcess compositor;
    // The process ID keeps the sockets of test runs at the same time apart: process 4321 uses
    // kolmira-test-4321.
    QString waylandDisplay = QStringLiteral("kolmira-test-%1").arg(QCoreApplication::applicationPid());
    QString x11Display;
    QString xAuthority;
    std::unique_ptr<XDisplay> display;
    QProcess program;
    // Found by the first test and used by the next two, which begin by checking that it is not 0.
    // Those three run in order on the one running program.
    unsigned long window = 0;

    QProcessEnvironment sessionEnvironment(bool withX11) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("WAYLAND_DISPLAY", waylandDisplay);
        // initTestCase puts both X11 variables into this process's own environment, so the copy
        // above has them. Without this removal the Wayland-only run would still find XWayland.
        environment.remove("DISPLAY");
        environment.remove("XAUTHORITY");
        if (withX11) {
            environment.insert("DISPLAY", x11Display);
            environment.insert("XAUTHORITY", xAuthority);
        }
        return environment;
    }

    QStringList programWindows() const { return kolmiraWindowsOf(program.processId()); }

    // Gives 0 both for no further window and for more than one. With main window 41, the list {41,
    // 57} gives 57, while {41} and {41, 57, 58} give 0.
    unsigned long otherWindow() const
    {
        QStringList windows = programWindows();
        windows.removeAll(QString::number(window));
        return windows.size() == 1 ? windows.first().toULong() : 0;
    }

    // Asks the process to end and kills it after ten seconds. A process that has already ended, or
    // was not started because a test failed early, is left alone, so cleanup can call this in
    // either case.
    void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtimeDir.isValid());
        QVERIFY(QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
        // The displays of the session running the tests are taken out, so that the compositor does
        // not see them and starts one of its own.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        compositor.setProcessEnvironment(environment);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        compositor.start(QStringLiteral(MUTTER),
                         {"--headless", "--wayland", "--virtual-monitor", "1024x768", "--wayland-display",
                          waylandDisplay});
        QVERIFY2(compositor.waitForStarted(), "mutter did not start");

        // mutter names the display of its XWayland server; the server's authorisation is a file of
        // its own in the runtime folder.
        const QRegularExpression announced(QStringLiteral("Using public X11 display (:[0-9]+)"));
        // Collects the output over all rounds, because one read may end in the middle of the
        // announcement. The pattern is therefore matched against the whole log each time.
        QString log;
        QVERIFY2(waitFor(
                     [&] {
                         compositor.waitForReadyRead(100);
                         log += QString::fromLocal8Bit(compositor.readAll());
                         const QRegularExpressionMatch match = announced.match(log);
                         x11Display = match.captured(1);
                         return match.hasMatch() && QFile::exists(runtimeDir.filePath(waylandDisplay));
                     },
                     30000),
                 qPrintable("mutter did not announce its displays: " + log));
        // The file's name starts with a dot, so it is listed only with QDir::Hidden. Its ending
        // varies, hence the wildcard; in a fresh folder the first match belongs to this
        // compositor.
        const QStringList authorities =
            QDir(runtimeDir.path()).entryList({".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(!authorities.isEmpty(), "mutter left no XWayland authorisation");
        xAuthority = runtimeDir.filePath(authorities.first());

        // Neither XDisplay nor xdotool is given a display in the calls here, so the environment
        // has to name it before the first of them is used.
        qputenv("DISPLAY", x11Display.toLocal8Bit());
        qputenv("XAUTHORITY", xAuthority.toLocal8Bit());
        display = std::make_unique<XDisplay>();
        QVERIFY2(display->isOpen(), "XWayland does not answer");
    }

    void withXWaylandTheWindowOpensOnX11()
    {
        program.setProcessEnvironment(sessionEnvironment(true));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(Program, {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(waitFor([this] { return !programWindows().isEmpty(); }, 20000),
                 "no X11 window Kolmira: the program did not open on XWayland");
        window = programWindows().first().toULong();
        // A window can exist before it has the keyboard. The next test types into whatever window
        // is active, so this wait must come first.
        QVERIFY2(waitFor([this] { return activeWindow() == window; }), "the compositor did not activate the window");
    }

    // The keys rely on the tab order: Return presses Button1, which leaves no focus, three Tabs
    // pass Edit1 and Edit2 to Edit3, and the fourth reaches Button2.
    void theErrorBoxIsModalOverTheWindowAndTheFocusComesBack()
    {
        QVERIFY(window);
        // A task, then "-" in the answer field and "Skontroluj" with the keyboard.
        xdotool({"key", "--delay", "50", "Return", "Tab", "Tab", "Tab", "minus", "Tab", "Return"});
        unsigned long box = 0;
        QVERIFY2(waitFor([&] {
                     box = otherWindow();
                     return box != 0;
                 }),
                 "no error box appeared");
        QVERIFY2(waitFor([&] { return activeWindow() == box; }), "the error box did not take the keyboard");

        const QRect main = display->windowRect(window);
        const QRect boxRect = display->windowRect(box);
        // The box must lie wholly inside the window, with its centre off by less than a quarter of
        // the window's size: in a window 600 wide, by less than 150 pixels.
        const QPoint offCentre = boxRect.center() - main.center();
        QVERIFY2(main.contains(boxRect) && std::abs(offCentre.x()) < main.width() / 4
                     && std::abs(offCentre.y()) < main.height() / 4,
                 qPrintable(QString("box %1,%2 %3x%4 over window %5,%6 %7x%8")
                                .arg(boxRect.x())
                                .arg(boxRect.y())
                                .arg(boxRect.width())
                                .arg(boxRect.height())
                                .arg(main.x())
                                .arg(main.y())
                                .arg(main.width())
                                .arg(main.height())));

        // A click on the window and a request to activate it leave the keyboard with the box: Enter
        // dismisses it.
        const QPoint onTheWindow = main.topLeft() + QPoint(40, main.height() - 40);
        // With --sync xdotool returns once the pointer has moved, so the click cannot land at the
        // old place. The point is near the lower left corner, away from a centred box.
        xdotool({"mousemove", "--sync", QString::number(onTheWindow.x()), QString::number(onTheWindow.y())});
        xdotool({"click", "1"});
        xdotool({"windowactivate", QString::number(window)});
        xdotool({"key", "Return"});
        QVERIFY2(waitFor([this] { return otherWindow() == 0; }), "the error box lost the keyboard to the window");
        QVERIFY2(waitFor([this] { return activeWindow() == window; }), "the window did not get the keyboard back");

        // The focus is on "Skontroluj" again: Enter checks the same answer and brings the box back.
        xdotool({"key", "Return"});
        QVERIFY2(waitFor([&] { return otherWindow() != 0; }), "Enter after the box did not reach Skontroluj");
        xdotool({"key", "Return"});
        QVERIFY(waitFor([this] { return otherWindow() == 0; }));
    }

    void closingTheWindowEndsTheProgram()
    {
        QVERIFY(window);
        display->closeWindow(window);
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        // Checked before the exit code, which means something only after a normal exit and not
        // after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The protocol log of the Wayland client library shows the window made, titled, configured by
    // the compositor and drawn.
    void withoutAnXServerTheWindowOpensOnWayland()
    {
        QProcessEnvironment environment = sessionEnvironment(false);
        // Makes the Wayland client library write each request and event to standard error, which
        // is what the wait below reads.
        environment.insert("WAYLAND_DEBUG", "client");
        QProcess onWayland;
        onWayland.setProcessEnvironment(environment);
        onWayland.start(Program, {});
        QVERIFY(onWayland.waitForStarted());
        QString log;
        const auto shown = [&](const QString &pattern) { return QRegularExpression(pattern).match(log).hasMatch(); };
        const bool drawn = waitFor(
            [&] {
                onWayland.waitForReadyRead(100);
                log += QString::fromLocal8Bit(onWayland.readAllStandardError());
                // The log holds many lines and a dot does not match a line break, so [\s\S]* spans
                // the lines between attaching a buffer and the commit that follows it.
                return shown(R"(xdg_toplevel@\d+\.set_title\("Kolmira"\))") && shown(R"(xdg_surface@\d+\.configure\()")
                    && shown(R"(xdg_surface@\d+\.ack_configure\()")
                    && shown(R"(wl_surface@\d+\.attach\(wl_buffer@\d+[\s\S]*wl_surface@\d+\.commit\(\))");
            },
            20000);
        QCOMPARE(onWayland.state(), QProcess::Running);
        // The process is stopped before the result is checked, because a failing QVERIFY2 returns
        // from the test at once.
        stop(onWayland);
        QVERIFY2(drawn, "no window Kolmira was drawn on Wayland");
    }

    // Clients go before their server: the program, then the test's own X connection, then the
    // compositor whose XWayland serves both.
    void cleanupTestCase()
    {
        stop(program);
        display.reset();
        stop(compositor);
    }
};

// The test itself runs without a GUI application, since no display exists until initTestCase has
// started the compositor.
QTEST_GUILESS_MAIN(WaylandSessionTest)
#include "tst_wayland.moc"
