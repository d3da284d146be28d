// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/StoredFont.h"
#include "platform/TForm.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The platform layer's interface. What every platform does is written once, here and in the files
// beside this one: the event delivery and the failure reports (TApplication), the building of a
// window's controls from its layout (TForm::buildControls), the tab order (FormLayout::tabStops),
// the rule that setting the value a control has does nothing (TControl::SetVisible,
// TEdit::SetText), and the messages. A platform, in a folder platform/<name> of its own
// (platform/null is the template), supplies what its toolkit does:
//   - TApplication: the constructor, which gives the title (setTitle), the destructor, UseFont,
//     Run, and its Native;
//   - TForm: the constructor, the destructor, announce, and its Native, which makes the window and
//     has buildControls make the controls through a TForm::ControlFactory of its own;
//   - a control for each of TImage, TLabel, TEdit and TButton: Visible and changeVisibility,
//     announceAgain (AnnouncingLabel, where its window announces), Text and changeText, Caption,
//     and a click that calls runOnClick;
//   - ErrorReport::show and ErrorReport::showStartupFailure, its system's error boxes.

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
    // The error report of a failure that escaped an event: a box titled with the application's
    // title, after which the program goes on.
    static void reportFailure(const std::exception_ptr &failure);

    // The platform's part of the application; each implementation defines it.
    class Native;
    Native &native() const { return *m_native; }

private:
    // The title that heads the report of a failure in an event, which the platform's part gives
    // once it knows it. It is the program's, not the object's: deliverEvent has no object.
    static void setTitle(std::string title);

    std::unique_ptr<Native> m_native; // none when no display could be opened
    // Declared after the native part, so the windows go first.
    std::vector<std::unique_ptr<TForm>> m_forms;
};
