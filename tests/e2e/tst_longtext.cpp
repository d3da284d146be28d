// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with a very long text pasted into its answer field, watched from outside: what
// it costs at rest, and what a paste does when the program's address space is capped.
#include "platform/qt/QtRect.h"
#include "tests/common/WaitFor.h"
#include "tests/e2e/XDisplay.h"
#include "tests/e2e/Xdotool.h"
#include "window/Form1Layout.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

const QRect Edit3Box = qRectOf(Form1Layout().control("Edit3").bounds);
const QRect Button2Box = qRectOf(Form1Layout().control("Button2").bounds);
const QRect RetryMessage = qRectOf(Form1Layout().control("Label3").bounds);

// A text of `length` characters: digits, or digits mixed with direction marks, an emoji, NUL and
// Arabic, which take Qt's text layout longest.
QString longText(const QString &kind, qsizetype length)
{
    if (kind == "digits")
        return QString(length, QLatin1Char('7'));
    const QString unit =
        QStringLiteral("1\u200F2\u202E3") + QString::fromUcs4(U"\U0001F600") + QChar(0) + QStringLiteral("\u0645a");
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

} // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private:
    XDisplay display;
    QProcess program;
    unsigned long window = 0;

    // Starts the program with its address space capped at `capMiB` (none for 0) and draws a task.
    void start(rlim_t capMiB = 0)
    {
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        if (capMiB != 0) {
            // A thread that finds the arenas busy reserves one of 64 MiB of address space of its
            // own, so what fits under the cap would depend on how busy the machine is. With two,
            // the window's thread has one and Qt's other threads share the other, whose reserve
            // still serves them once the window's thread has reached the cap.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));
            program.setProcessEnvironment(environment);
        }
        program.setChildProcessModifier([capMiB] {
            if (capMiB == 0)
                return;
            const rlimit cap{capMiB << 20, capMiB << 20};
            setrlimit(RLIMIT_AS, &cap);
        });
        program.start(QStringLiteral(KOLMIRA_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        QStringList windows;
        QVERIFY2(waitServing([&] { return !(windows = kolmiraWindowsOf(program.processId())).isEmpty(); }),
                 "the window Kolmira never appeared");
        window = windows.first().toULong();
        xdotool({"key", "Return"});
        QTest::qWait(300);
    }

    QImage windowImage() const { return display.grabScreen().copy(display.windowRect(window)); }

    void clickAt(const QRect &box)
    {
        const QPoint centre = display.windowRect(window).topLeft() + box.center();
        xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y())});
        xdotool({"click", "1"});
    }

    // Offers `text` on the clipboard and pastes it over the field's whole text.
    void pasteOverAll(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::qWait(100);
        xdotool({"key", "ctrl+a", "ctrl+v"});
    }

    // The program's CPU time over `milliseconds`, as a share of one core.
    double cpuShareOver(int milliseconds)
    {
        const auto cpuTicks = [this] {
            QFile stat(QString("/proc/%1/stat").arg(program.processId()));
            if (!stat.open(QIODevice::ReadOnly))
                return -1.0;
            // After the command's name in parentheses: utime and stime are the 12th and 13th fields.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            return fields.value(11).toDouble() + fields.value(12).toDouble();
        };
        const double before = cpuTicks();
        QTest::qWait(milliseconds);
        return (cpuTicks() - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / (milliseconds / 1000.0);
    }

    bool running() const { return program.state() == QProcess::Running; }
    int programWindowCount() const { return static_cast<int>(kolmiraWindowsOf(program.processId()).size()); }

private slots:
    void initTestCase() { QVERIFY2(display.isOpen(), "no X server: run this under xvfb-run"); }

    void cleanup()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    void aLongTextInTheFocusedFieldCostsWhatAShortOneDoes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("length");
        QTest::newRow("3 MB of digits") << "digits" << 3'000'000;
        QTest::newRow("1 MB of mixed text") << "mixed" << 1'000'000;
    }
    // The focused field blinks its caret at rest; with a short text that costs next to nothing.
    void aLongTextInTheFocusedFieldCostsWhatAShortOneDoes()
    {
        QFETCH(QString, kind);
        QFETCH(int, length);
        start();
        clickAt(Edit3Box);
        pasteOverAll(QStringLiteral("12"));
        QTest::qWait(1000);
        const double shortText = cpuShareOver(3000);
        const QImage shortField = windowImage().copy(Edit3Box);

        pasteOverAll(longText(kind, length));
        QVERIFY2(waitServing([&] { return windowImage().copy(Edit3Box) != shortField; }, 30000),
                 "the long paste did not reach the field");
        QTest::qWait(2000);
        const double longText = cpuShareOver(3000);
        QVERIFY(running());
        QVERIFY2(longText < shortText + 0.15,
                 qPrintable(QString("%1 of a core at rest with the long text, %2 with the short one")
                                .arg(longText, 0, 'f', 3)
                                .arg(shortText, 0, 'f', 3)));
    }

    // Under 300 MiB of address space, where a paste of ten million digits used to crash in Qt's layout.
    void aPasteTheProgramCannotHoldLeavesTheFieldAndTheProgramRunning()
    {
#ifdef KOLMIRA_SANITIZED
        QSKIP("a program under AddressSanitizer cannot start within an address-space cap");
#endif
        constexpr rlim_t CapMiB = 300;
        start(CapMiB);
        clickAt(Edit3Box);

        // Ten million digits fit: the check opens the conversion error's box.
        pasteOverAll(longText("digits", 10'000'000));
        QTest::qWait(3000);
        QVERIFY2(running(), "the program ended after a paste of ten million digits");
        clickAt(Button2Box);
        QVERIFY2(waitServing([&] { return programWindowCount() == 2; }, 30000), "the check opened no error box");
        xdotool({"key", "Return"});
        QVERIFY(waitServing([&] { return programWindowCount() == 1; }));

        // A hundred million do not: the field keeps the answer typed before.
        clickAt(Edit3Box);
        xdotool({"key", "ctrl+a", "BackSpace"});
        xdotool({"type", "--delay", "20", "9999"}); // no task's value reaches it
        pasteOverAll(longText("digits", 100'000'000));
        QTest::qWait(5000);
        QVERIFY2(running(), "the program ended after a paste it cannot hold");
        QCOMPARE(programWindowCount(), 1);
        const QImage before = windowImage();
        clickAt(Button2Box);
        QVERIFY2(waitServing([&] { return windowImage().copy(RetryMessage) != before.copy(RetryMessage); }),
                 "the check of the answer typed before showed no retry message");
        QCOMPARE(programWindowCount(), 1);
        QVERIFY(running());
    }
};

QTEST_MAIN(LongTextTest)
#include "tst_longtext.moc"
