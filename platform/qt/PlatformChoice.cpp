// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/PlatformChoice.h"

#include "platform/qt/DisplayProbe.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QList>

namespace {

// Probes the displays named in the environment and turns the outcome into a Qt platform or a
// one-line reason for failing. apply() hands a non-blank QT_QPA_PLATFORM to checkChosen(), which
// leaves the variable alone; otherwise it tries X11, then Wayland, and writes the variable itself.
// Both paths share the same probes and message helpers. The result travels through the
// environment, so it must be written before Qt reads it.
enum class Display { NotSet, NoAnswer, NoSuchScreen, Answers };

constexpr char NoXServer[] = "no X server answers there";
constexpr char NoCompositor[] = "no compositor answers there";

Display displayOf(DisplayProbe::Answer answer)
{
    switch (answer) {
    case DisplayProbe::Answer::Yes: return Display::Answers;
    case DisplayProbe::Answer::NoSuchScreen: return Display::NoSuchScreen;
    case DisplayProbe::Answer::No: break;
    }
    return Display::NoAnswer;
}

Display x11Display()
{
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return Display::NotSet;
    return displayOf(DisplayProbe::x11Answers(name));
}

Display waylandDisplay()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return Display::NotSet;
    // A Wayland socket name that is not an absolute path is relative to XDG_RUNTIME_DIR, so the
    // probe gets both.
    return displayOf(DisplayProbe::waylandAnswers(name, qgetenv("XDG_RUNTIME_DIR")));
}

// Qt's Wayland platform is a package of its own; without it, choosing Wayland would abort.
bool waylandPluginInstalled()
{
    // Skipping empty parts keeps an unset variable from adding an empty folder, which would become
    // "/platforms" at the file system root.
    QStringList folders = QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString &folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

// Answers shares the noAnswer text because apply() also describes a Wayland display that answers
// but lacks its plugin; the caller then passes that reason.
std::string describe(const char *variable, Display display, const char *noAnswer)
{
    switch (display) {
    case Display::NotSet: return std::string(variable) + ": not set";
    case Display::NoSuchScreen: return std::string(variable) + ": the X server there has no such screen";
    case Display::NoAnswer:
    case Display::Answers: break;
    }
    return std::string(variable) + ": " + noAnswer;
}

std::string failure(const std::string &what, const std::string &why)
{
    return "Kolmira cannot start: " + what + " (" + why + ").";
}

// A platform the user named: X11 and Wayland need their display to answer; the others (offscreen,
// minimal, ...) need none this program could look for. Qt tries the names of a list in turn.
std::string checkChosen(const QByteArray &chosen)
{
    std::string why;
    for (const QByteArray &entry : chosen.split(';')) {
        // Drops any parameters after the colon: " xcb:option" is checked as "xcb". An empty entry
        // still splits into one part, so first() is valid.
        const QByteArray name = entry.split(':').first().trimmed();
        if (name.startsWith("xcb")) {
            const Display x11 = x11Display();
            if (x11 == Display::Answers)
                return {};
            why += (why.empty() ? "" : "; ") + describe("DISPLAY", x11, NoXServer);
        } else if (name.startsWith("wayland")) {
            const Display wayland = waylandDisplay();
            if (wayland == Display::Answers)
                return {};
            why += (why.empty() ? "" : "; ") + describe("WAYLAND_DISPLAY", wayland, NoCompositor);
        } else if (!name.isEmpty()) {
            // One entry that needs no probe is enough, even after others failed: "xcb;offscreen"
            // passes without an X server.
            return {};
        }
    }
    // A list of empty names names nothing this program could look for; Qt decides.
    if (why.empty())
        return {};
    return failure("the platform named in QT_QPA_PLATFORM cannot be opened", why);
}

} // namespace

std::string PlatformChoice::apply()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM").trimmed();
    // A value of blanks alone counts as unset and is overwritten below if a display is found.
    if (!chosen.isEmpty())
        return checkChosen(chosen);

    const Display x11 = x11Display();
    if (x11 == Display::Answers) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return {};
    }
    const Display wayland = waylandDisplay();
    // The plugin folders are searched only once a compositor has answered.
    if (wayland == Display::Answers && waylandPluginInstalled()) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return {};
    }
    return failure("no graphical display can be opened",
                   describe("DISPLAY", x11, NoXServer) + "; "
                       + describe("WAYLAND_DISPLAY", wayland,
                                  wayland == Display::Answers ? "Qt's Wayland platform is not installed"
                                                              : NoCompositor));
}
