// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtRect.h"
#include "tests/common/WaitFor.h"
#include "tests/e2e/XDisplay.h"
#include "tests/e2e/Xdotool.h"
#include "window/Form1Layout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

const QRect StoredWindow(192, 114, 696, 415);
const QString Program = QStringLiteral(KOLMIRA_PROGRAM);

// Whether any socket of this machine listens on the TCP port, over IPv4 or IPv6.
bool somethingListensOn(int port)
{
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine(); // the header
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            constexpr char Listen[] = "0A";
            if (fields.size() > 3 && fields[1].endsWith(local) && fields[3] == Listen)
                return true;
        }
    }
    return false;
}

// A port nothing listens on now, for the VNC server the program must not open.
int freePort()
{
    for (int port = 5972; port < 6072; ++port) {
        if (!somethingListensOn(port))
            return port;
    }
    return 0;
}

// A display number with no X server, within the numbers this test may use.
QString displayWithNoServer()
{
    for (int number = 239; number >= 220; --number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            return QStringLiteral(":%1").arg(number);
    }
    return QStringLiteral(":239");
}

// The font files, translations and image-format plug-ins the process `pid` has mapped, by file
// name, sorted.
QStringList fontsTranslationsAndImagePluginsOf(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {"the process's maps cannot be read"};
    static const QRegularExpression wanted(QStringLiteral(R"(/imageformats/[^/]+$|\.(ttf|ttc|otf|pfb|pfa|qm)$)"));
    QStringList files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && wanted.match(path).hasMatch())
            files << path.section(QLatin1Char('/'), -1);
    }
    files.removeDuplicates();
    files.sort();
    return files;
}

// A socket that listens and never says anything: the kernel completes each connection, nobody
// reads or writes on it.
class SilentListener {
public:
    SilentListener() = default;
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;
    ~SilentListener()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    // On the loopback address, at the port of the first X display number from `first` that is
    // free; returns that display as DISPLAY names it over TCP, or an empty text.
    QString listenAsXDisplay(int first)
    {
        for (int number = first; number < first + 50; ++number) {
            constexpr int XPortBase = 6000;
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(XPortBase + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (listenAt(AF_INET, reinterpret_cast<const sockaddr *>(&address), sizeof address))
                return QStringLiteral("127.0.0.1:%1").arg(number);
        }
        return {};
    }

    bool listenAtPath(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (static_cast<size_t>(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        return listenAt(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    }

private:
    bool listenAt(int family, const sockaddr *address, socklen_t size)
    {
        const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket >= 0 && ::bind(socket, address, size) == 0 && ::listen(socket, 16) == 0) {
            m_socket = socket;
            return true;
        }
        if (socket >= 0)
            ::close(socket);
        return false;
    }

    int m_socket = -1;
};

// Whether the process `pid` has Qt's GTK theme plugin loaded.
bool gtkThemeLoadedIn(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("platformthemes/libqgtk3.so");
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private:
    XDisplay display;
    QImage normalStart;
    QTemporaryFile styleSheet;
    QTemporaryDir runtimeDir;
    SilentListener silentX;
    SilentListener silentWayland;
    QString silentXDisplay;
    int vncPort = 0;
    QString artifacts = QStringLiteral(KOLMIRA_ARTIFACTS);

    QImage windowImage(unsigned long window) const { return display.grabScreen().copy(display.windowRect(window)); }

    // Starts the program as `command` with `arguments` and returns its window once it shows.
    unsigned long start(QProcess &program, const QString &command, const QStringList &arguments,
                        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setProcessEnvironment(environment);
        program.start(command, arguments);
        if (!program.waitForStarted())
            return 0;
        QStringList windows;
        if (!waitFor([&] {
                windows = kolmiraWindowsOf(program.processId());
                return !windows.isEmpty();
            }))
            return 0;
        return windows.first().toULong();
    }

    // The image the window settles on: the same on two grabs in a row, with its button drawn.
    QImage settledImage(unsigned long window) const
    {
        QImage previous, current;
        waitFor([&] {
            previous = current;
            current = windowImage(window);
            return !current.isNull() && current == previous;
        });
        return current;
    }

    void closeAndExpectExitCodeZero(QProcess &program, unsigned long window)
    {
        display.closeWindow(window);
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(display.isOpen(), "no X server: run this under xvfb-run");
        QVERIFY(runtimeDir.isValid());
        QDir().mkpath(artifacts);
        vncPort = freePort();
        QVERIFY(vncPort != 0);
        silentXDisplay = silentX.listenAsXDisplay(10);
        QVERIFY2(!silentXDisplay.isEmpty(), "no X display number free on the loopback address");
        QVERIFY(silentWayland.listenAtPath(runtimeDir.filePath("wayland-silent")));

        // Red buttons on a yellow window, and the buttons' text at twice its size.
        QVERIFY(styleSheet.open());
        styleSheet.write("QWidget { background: yellow; } QPushButton { color: red; font-size: 40px; }");
        styleSheet.close();

        QProcess program;
        const unsigned long window = start(program, Program, {});
        QVERIFY2(window, "the window Kolmira never appeared");
        normalStart = settledImage(window);
        normalStart.save(artifacts + "/startup-normal.png");
        closeAndExpectExitCodeZero(program, window);
    }

    // Qt's own options on the command line are ignored: the window opens on this X server as it
    // always does, with the stored title, place, size and look.
    void qtOptionsOnTheCommandLineChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a VNC server as the platform")
            << Program << QStringList{"-platform", QStringLiteral("vnc:port=%1").arg(vncPort)};
        QTest::newRow("another X display") << Program << QStringList{"-display", displayWithNoServer()};
        QTest::newRow("a style sheet") << Program << QStringList{"-stylesheet", styleSheet.fileName()};
        QTest::newRow("a style") << Program << QStringList{"-style", "Windows"};
        QTest::newRow("a window geometry") << Program << QStringList{"-qwindowgeometry", "300x200+10+10"};
        QTest::newRow("all at once") << Program
                                     << QStringList{"-platform",        QStringLiteral("vnc:port=%1").arg(vncPort),
                                                    "-stylesheet",      styleSheet.fileName(),
                                                    "-qwindowtitle",    "Other",
                                                    "-qwindowgeometry", "300x200+10+10"};
        // The title comes from the program file, whatever name the launcher gives the process.
        QTest::newRow("a program name like an option")
            << QStringLiteral("/bin/bash") << QStringList{"-c", "exec -a -reverse \"$0\"", Program};
    }
    void qtOptionsOnTheCommandLineChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, arguments);

        QProcess program;
        const unsigned long window = start(program, command, arguments);
        QVERIFY2(window, "no window titled Kolmira appeared on this X server");
        QCOMPARE(display.windowClass(window), QString("Kolmira"));
        QCOMPARE(display.windowRect(window), StoredWindow);
        QImage shot;
        const bool asNormal = waitFor(
            [&] {
                shot = windowImage(window);
                return shot == normalStart;
            },
            5000);
        if (!asNormal)
            shot.save(artifacts + "/startup-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
        QVERIFY2(asNormal, "the window looks unlike a normal start");
        QVERIFY2(!somethingListensOn(vncPort), "a server listens on the VNC port");
        closeAndExpectExitCodeZero(program, window);
    }

    // A start loads what the window draws and nothing more: no image-format plug-in (the icon and
    // the pictures are read as the format they are), the faces of the controls on show and no
    // other, and no translation before Qt's own texts show. A task draws with those alone; the
    // edit field's menu brings Qt's translation.
    void aStartLoadsOnlyWhatTheWindowDraws()
    {
        const QStringList windowFaces{"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf"};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LC_MESSAGES"})
            environment.remove(name);
        environment.insert("LANG", "sk_SK.UTF-8");
        environment.insert("LANGUAGE", "sk");
        QProcess program;
        const unsigned long window = start(program, Program, {}, environment);
        QVERIFY2(window, "the window Kolmira never appeared");
        const QImage atStart = settledImage(window);
        QCOMPARE(fontsTranslationsAndImagePluginsOf(program.processId()), windowFaces);

        xdotool({"key", "Return"});
        QVERIFY2(waitFor([&] { return windowImage(window) != atStart; }), "Enter did not draw a task");
        settledImage(window);
        QCOMPARE(fontsTranslationsAndImagePluginsOf(program.processId()), windowFaces);

        const QPoint answerField =
            display.windowRect(window).topLeft() + qRectOf(Form1Layout().control("Edit3").bounds).center();
        xdotool({"mousemove", "--sync", QString::number(answerField.x()), QString::number(answerField.y())});
        xdotool({"click", "3"});
        QStringList loaded;
        const bool translated = waitFor([&] {
            loaded = fontsTranslationsAndImagePluginsOf(program.processId());
            return loaded.contains("qtbase_sk.qm");
        });
        QVERIFY2(translated, qPrintable(loaded.join(' ')));
        xdotool({"key", "Escape"});
        closeAndExpectExitCodeZero(program, window);
    }

    // However the session names a GTK-based desktop, the program starts without Qt's GTK theme
    // (which Qt loads there with GTK itself), unless the user names that theme.
    void gtkBasedDesktopsStartWithoutGtk_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<bool>("gtkTheme");
        QFile session(runtimeDir.filePath("session.desktop"));
        QVERIFY(session.open(QIODevice::WriteOnly));
        session.write("[Desktop Entry]\nDesktopNames=GNOME\n");
        session.close();
        QTest::newRow("XDG_CURRENT_DESKTOP=GNOME") << QStringList{"XDG_CURRENT_DESKTOP=GNOME"} << false;
        QTest::newRow("DESKTOP_SESSION=gnome") << QStringList{"DESKTOP_SESSION=gnome"} << false;
        QTest::newRow("DESKTOP_SESSION=xfce") << QStringList{"DESKTOP_SESSION=xfce"} << false;
        QTest::newRow("a session file's path")
            << QStringList{"DESKTOP_SESSION=" + runtimeDir.filePath("session")} << false;
        QTest::newRow("the path of no file") << QStringList{"DESKTOP_SESSION=/nowhere/gnome"} << false;
        QTest::newRow("GNOME_DESKTOP_SESSION_ID")
            << QStringList{"GNOME_DESKTOP_SESSION_ID=this-is-deprecated"} << false;
        QTest::newRow("the user names GTK's theme")
            << QStringList{"DESKTOP_SESSION=gnome", "QT_QPA_PLATFORMTHEME=gtk3"} << true;
    }
    void gtkBasedDesktopsStartWithoutGtk()
    {
        QFETCH(QStringList, set);
        QFETCH(bool, gtkTheme);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "KDE_FULL_SESSION", "QT_QPA_PLATFORMTHEME"})
            environment.remove(name);
        for (const QString &assignment : set)
            environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        QProcess program;
        const unsigned long window = start(program, Program, {}, environment);
        QVERIFY2(window, "the window Kolmira never appeared");
        QCOMPARE(gtkThemeLoadedIn(program.processId()), gtkTheme);
        // With GTK loaded, how the program ends is GTK's (which leaks at exit); it is not the point.
        if (gtkTheme) {
            program.kill();
            program.waitForFinished();
            return;
        }
        closeAndExpectExitCodeZero(program, window);
    }

    // Without a display that can be opened, the program says so in one line and ends with the
    // exit code of a failed start, rather than aborting.
    void noDisplayEndsWithOneLineAndExitCodeOne_data()
    {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QStringList>("unset");
        const QStringList neither{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
        const QStringList noWayland{"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
        const QString runtime = "XDG_RUNTIME_DIR=" + runtimeDir.path();
        QTest::newRow("no DISPLAY") << QStringList{} << neither;
        QTest::newRow("no X server at DISPLAY") << QStringList{"DISPLAY=" + displayWithNoServer()} << noWayland;
        QTest::newRow("malformed DISPLAY") << QStringList{"DISPLAY=not a display"} << noWayland;
        QTest::newRow("DISPLAY with a letter for its number") << QStringList{"DISPLAY=:x"} << noWayland;
        // The screen number is checked too; Qt would abort on a screen the server lacks.
        const QString server = qEnvironmentVariable("DISPLAY").section('.', 0, 0);
        for (const char *screen : {".1", ".9", ".99999999999"})
            QTest::newRow(qPrintable("a screen the X server lacks: " + server + screen))
                << QStringList{"DISPLAY=" + server + screen} << noWayland;
        // Endpoints that accept and never answer: Qt would wait for them for good.
        QTest::newRow("an X display that never answers") << QStringList{"DISPLAY=" + silentXDisplay} << noWayland;
        QTest::newRow("no compositor at WAYLAND_DISPLAY")
            << QStringList{"WAYLAND_DISPLAY=wayland-none", runtime} << neither;
        QTest::newRow("a Wayland socket that never answers")
            << QStringList{"WAYLAND_DISPLAY=wayland-silent", runtime} << neither;
        QTest::newRow("Wayland chosen, a socket that never answers")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-silent", runtime}
            << QStringList{"DISPLAY"};
        QTest::newRow("X11 chosen, no DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"} << neither;
        // The user's choice holds even where another platform would open.
        QTest::newRow("Wayland chosen, no compositor, an X server there")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-none", runtime} << QStringList{};
    }
    void noDisplayEndsWithOneLineAndExitCodeOne()
    {
        QFETCH(QStringList, set);
        QFETCH(QStringList, unset);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : unset)
            environment.remove(name);
        for (const QString &assignment : set)
            environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(Program, {});
        QVERIFY2(program.waitForFinished(20000), "the program did not end");
        const QString told = QString::fromLocal8Bit(program.readAllStandardError());

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY2(told.startsWith("Kolmira cannot start: ") && told.endsWith(".\n") && told.count('\n') == 1,
                 qPrintable(told));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
