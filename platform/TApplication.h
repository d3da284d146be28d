// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StoredFont.h"
#include "platform/TForm.h"

#include <functional>
#include <memory>
#include <vector>

// The application object: its title comes from the program file's name, it owns the windows it
// creates, and it reports a failure that escapes an event handler in an error box and goes on.
class TApplication {
public:
    // argv[0] is the program's path; the program takes no command line, so the rest is ignored.
    // When no display can be opened, says why on the standard error and Execute runs nothing.
    TApplication(int argc, char *argv[]);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    void Initialize() {}

    // Makes `font` the face of every window and control that sets none of its own; the system's
    // own boxes and menus keep theirs. Called before any window exists, so that no other face is
    // loaded for them.
    void UseFont(const StoredFont &font);

    // Creates a window owned by the application; the first one created is the main window.
    // When building it fails, reference stays empty and the failure goes on.
    template <class Form>
    void CreateForm(Form *&reference)
    {
        reference = nullptr;
        auto form = std::make_unique<Form>();
        reference = form.get();
        m_forms.push_back(std::move(form));
    }

    // Shows the main window and runs the message loop until it is closed; then destroys the
    // windows.
    void Run();

    // Runs the program's start-up and message loop. A failure that escapes it is reported in a
    // box titled "Application Error" and gives the exit code 1, as does a display that cannot be
    // opened; otherwise the exit code is 0.
    int Execute(const std::function<void()> &program);

    // Runs an event handler; a failure that escapes it goes to the error report.
    static void deliverEvent(const std::function<void()> &handler);

    // The platform's part of the application; each implementation defines it.
    class Native;
    Native &native() const { return *m_native; }

private:
    std::unique_ptr<Native> m_native; // none when no display could be opened
    // Declared after the native part, so the windows go first.
    std::vector<std::unique_ptr<TForm>> m_forms;
};
