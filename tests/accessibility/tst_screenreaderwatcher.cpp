// SPDX-License-Identifier: GPL-3.0-or-later
// The real program against an accessibility status owner of this test's own, on a private session
// bus: one that stops answering, points at a bus that never answers, or sends a storm of signals of
// every shape. The window must keep answering and the program must not grow.
#include "tests/common/WaitFor.h"
#include "tests/e2e/Xdotool.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <X11/Xlib.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString Program = QStringLiteral(KOLMIRA_PROGRAM);
const QString BusService = QStringLiteral("org.a11y.Bus");
const QString BusPath = QStringLiteral("/org/a11y/bus");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The owner of the accessibility bus's name and status. It runs on a thread of its own, so that
// it answers, or stays silent, whatever the test's own thread is doing.
class StatusOwner : public QDBusVirtualObject {
public:
    enum class Mode {
        Answers,
        // Answers nothing.
        Silent,
        // Answers the next call that reads the status, then nothing.
        SilentAfterOneRead,
    };

    std::atomic<Mode> mode{Mode::Answers};
    std::atomic<bool> on{false};
    QString address; // the accessibility bus's address it gives, set before the program starts

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (mode == Mode::Silent)
            return true;
        const bool readsStatus = message.interface() == Properties;
        if (mode == Mode::SilentAfterOneRead && readsStatus)
            mode = Mode::Silent;
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(
                QVariant::fromValue(QVariantMap{{QStringLiteral("IsEnabled"), bool(on)},
                                                {QStringLiteral("ScreenReaderEnabled"), bool(on)}})));
        } else if (message.member() == QLatin1String("Get")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(bool(on)))));
        } else if (message.member() == QLatin1String("GetAddress")) {
            connection.send(message.createReply(address));
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        }
        return true;
    }
};

// A socket that listens and never says a word.
class SilentSocket {
public:
    explicit SilentSocket(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::min(sizeof address.sun_path - 1, size_t(name.size())));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_socket, 16) != 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    ~SilentSocket()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    SilentSocket(const SilentSocket &) = delete;
    SilentSocket &operator=(const SilentSocket &) = delete;
    bool isListening() const { return m_socket >= 0; }

private:
    int m_socket = -1;
};

// Round trips through the program's GUI thread: Qt answers a window manager's ping on it.
class Pinger {
public:
    Pinger()
        : m_display(XOpenDisplay(nullptr))
    {
        if (m_display)
            XSelectInput(m_display, DefaultRootWindow(m_display), StructureNotifyMask | SubstructureNotifyMask);
    }
    ~Pinger()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Pinger(const Pinger &) = delete;
    Pinger &operator=(const Pinger &) = delete;
    bool isOpen() const { return m_display != nullptr; }

    // Whether the window answers a ping within `milliseconds`.
    bool answers(unsigned long window, int milliseconds)
    {
        const long serial = ++m_serial;
        XEvent ping{};
        ping.xclient.type = ClientMessage;
        ping.xclient.window = window;
        ping.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "_NET_WM_PING", False));
        ping.xclient.data.l[1] = serial;
        ping.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(m_display, window, False, NoEventMask, &ping);
        XFlush(m_display);
        return waitFor(
            [&] {
                while (XPending(m_display) > 0) {
                    XEvent event;
                    XNextEvent(m_display, &event);
                    if (event.type == ClientMessage && event.xclient.data.l[1] == serial)
                        return true;
                }
                return false;
            },
            milliseconds);
    }

private:
    Display *m_display;
    long m_serial = 0;
};

// The resident memory (KiB) and the processor time (ms) the process has used.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.simplified().split(' ').value(1).toLongLong();
    }
    return -1;
}

qint64 processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name, which is in parentheses; utime and stime are 14 and 15.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

} // namespace

class ScreenReaderWatcherTest : public QObject {
    Q_OBJECT

private:
    QProcess sessionBus;
    QString sessionAddress;
    QThread ownerThread;
    StatusOwner owner;
    QTemporaryDir scratch;
    Pinger pinger;

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress);
        for (const char *name : {"AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORM"})
            environment.remove(name);
        return environment;
    }

    // Starts the program with the status off and returns its window once it answers.
    unsigned long start(QProcess &program)
    {
        owner.mode = StatusOwner::Mode::Answers;
        owner.on = false;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.setProcessEnvironment(programEnvironment());
        program.start(Program, {});
        QStringList windows;
        if (!program.waitForStarted() || !waitFor([&] {
                windows = kolmiraWindowsOf(program.processId());
                return !windows.isEmpty();
            }))
            return 0;
        const unsigned long window = windows.first().toULong();
        return pinger.answers(window, 5000) ? window : 0;
    }

    void sendStatusChanged(const QString &interfaceName, const QString &property, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(BusPath, Properties, QStringLiteral("PropertiesChanged"));
        signal << interfaceName << QVariantMap{{property, value}} << QStringList{};
        QDBusConnection(QStringLiteral("owner")).send(signal);
    }

    // Waits until the process has used no processor time for a second.
    static void waitUntilIdle(qint64 pid)
    {
        qint64 before = processorMs(pid);
        waitFor(
            [&] {
                QTest::qSleep(1000);
                const qint64 now = processorMs(pid);
                return std::exchange(before, now) == now;
            },
            60000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(pinger.isOpen(), "no X server: run this under xvfb-run");
        QVERIFY(scratch.isValid());
        sessionBus.start(QStringLiteral(DBUS_DAEMON), {"--session", "--nofork", "--print-address=1"});
        QVERIFY(sessionBus.waitForStarted());
        QVERIFY(waitFor([&] { return sessionBus.canReadLine() || sessionBus.waitForReadyRead(100); }));
        sessionAddress = QString::fromLocal8Bit(sessionBus.readLine()).trimmed();
        QVERIFY(!sessionAddress.isEmpty());

        owner.moveToThread(&ownerThread);
        ownerThread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(sessionAddress, QStringLiteral("owner"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerVirtualObject(BusPath, &owner));
        QVERIFY(bus.registerService(BusService));
        // Qt's window manager ping is answered only when the window says it takes part.
        QProcess probe;
        QVERIFY(start(probe));
        probe.kill();
        probe.waitForFinished();
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("owner"));
        ownerThread.quit();
        ownerThread.wait();
        sessionBus.kill();
        sessionBus.waitForFinished();
    }

    // A screen reader turning on while the status owner hangs, or hangs once it has told the
    // status, or points at a bus that never answers, holds the window up not even once.
    void aHangingStatusOwnerNeverHoldsUpTheWindow_data()
    {
        QTest::addColumn<StatusOwner::Mode>("mode");
        QTest::addColumn<bool>("silentBus");
        QTest::newRow("it answers nothing") << StatusOwner::Mode::Silent << false;
        QTest::newRow("it stops after one read") << StatusOwner::Mode::SilentAfterOneRead << false;
        QTest::newRow("it points at a bus that never answers") << StatusOwner::Mode::Answers << true;
    }
    void aHangingStatusOwnerNeverHoldsUpTheWindow()
    {
        QFETCH(StatusOwner::Mode, mode);
        QFETCH(bool, silentBus);
        const QString silentPath = scratch.filePath(QStringLiteral("silent-bus"));
        QFile::remove(silentPath);
        SilentSocket silent(silentPath);
        QVERIFY(silent.isListening());
        owner.address = silentBus ? "unix:path=" + silentPath : QStringLiteral("unix:path=/nonexistent");

        QProcess program;
        const unsigned long window = start(program);
        QVERIFY2(window, "the window never answered");
        owner.mode = mode;
        owner.on = true;
        sendStatusChanged(QStringLiteral("org.a11y.Status"), QStringLiteral("ScreenReaderEnabled"), true);
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < 8000)
            QVERIFY2(pinger.answers(window, 2000),
                     qPrintable(QStringLiteral("held up %1 ms after the signal").arg(watched.elapsed())));
        program.kill();
        program.waitForFinished();
    }

    // Signals of every shape, true-looking or true, cost no memory and little processor time:
    // against as many signals of another interface, which the program only has to look at. The
    // margins are wide enough for a sanitizer's allocator, which holds freed memory for a while.
    void aStormOfStatusSignalsCostsNothing()
    {
        QProcess program;
        const unsigned long window = start(program);
        QVERIFY2(window, "the window never answered");
        const qint64 pid = program.processId();
        constexpr int Rounds = 1000;
        const QVariantList shapes{QStringLiteral("true"),
                                  QVariant::fromValue(qlonglong(1)),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  QVariant::fromValue(std::numeric_limits<qulonglong>::max()),
                                  QVariant::fromValue(QDBusVariant(true)),
                                  true};
        const auto storm = [&](const QString &interfaceName) {
            waitUntilIdle(pid);
            const qint64 memory = residentKiB(pid), time = processorMs(pid);
            for (int round = 0; round < Rounds; ++round) {
                for (const QVariant &shape : shapes)
                    sendStatusChanged(interfaceName, round % 2 ? "IsEnabled" : "ScreenReaderEnabled", shape);
                if (round % 100 == 0)
                    QTest::qSleep(20);
            }
            waitUntilIdle(pid);
            return std::pair{residentKiB(pid) - memory, processorMs(pid) - time};
        };
        const auto [controlMemory, controlTime] = storm(QStringLiteral("org.example.Other"));
        const auto [memory, time] = storm(QStringLiteral("org.a11y.Status"));
        qInfo("%d signals: %lld KiB and %lld ms against %lld KiB and %lld ms of the control",
              Rounds * int(shapes.size()), memory, time, controlMemory, controlTime);
        QVERIFY2(memory < 2 * controlMemory + 4096, "the program grew with the signals");
        QVERIFY2(time < 3 * controlTime + 2000, "the signals cost far more processor time than the control's");
        QVERIFY(pinger.answers(window, 2000));
        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(ScreenReaderWatcherTest)
#include "tst_screenreaderwatcher.moc"
