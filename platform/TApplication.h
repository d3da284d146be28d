// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class ScreenReaderWatcher;

// The application object: its title comes from the program file's name, it owns the windows it
// creates, and it reports a failure that escapes an event handler in an error box and goes on.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    // The program's icon: MAINICON's 32-pixel image and the 48- and 64-pixel ones drawn from it.
    // Windows carry these; larger sizes come from the icon theme the desktop entry names.
    static QIcon MainIcon();

    void Initialize() {}

    // Makes `font` the face of every window and control that sets none of its own; Qt's own
    // message boxes and menus keep the platform's. Called before any window exists, so that no
    // other face is loaded for them.
    void UseFont(const QFont &font);

    // Creates a window owned by the application; the first one created is the main window.
    // When building it fails, reference stays empty and the failure goes on.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>();
        reference = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main window and runs the message loop until it is closed; then destroys the
    // windows.
    void Run();

    // Runs the program's start-up and message loop. A failure that escapes it is reported in a
    // box titled "Application Error" and gives the exit code 1; otherwise the exit code is 0.
    int Execute(const std::function<void()> &program);

    // Runs an event handler; a failure that escapes it goes to the error report.
    static void deliverEvent(const std::function<void()> &handler);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void adoptForm(std::unique_ptr<QWidget> form);
    static void reportFailure(const std::exception_ptr &failure);

    std::vector<std::unique_ptr<QWidget>> m_forms;
    ScreenReaderWatcher *m_screenReaderWatcher = nullptr;
};
