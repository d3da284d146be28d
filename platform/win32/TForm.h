// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TForm.h"
#include "platform/win32/AccessibleAnnotation.h"
#include "platform/win32/Announcer.h"
#include "platform/win32/NativeControl.h"
#include "platform/win32/ScrollArea.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

class TaskbarEntry;

// TForm's window on the Windows API: a top-level window of its own class, its controls standard
// child windows. It runs the keyboard rules itself instead of the dialog manager, which would make
// the focused button a default button and send Enter in an edit field to it.
class TForm::Native final : private TForm::ControlFactory {
public:
    // Makes the window for the monitor it opens on and has `form` build the layout's controls in
    // it. Throws std::runtime_error when the layout cannot be built, and destroys the window then.
    Native(TForm &form, const FormLayout &layout);
    ~Native();

    HWND handle() const { return m_window; }
    void announce(const std::string &message) { m_announcer.announce(message); }

    // Shows the window as the program was asked to start (normal, maximised, minimised), owned by
    // `entry` where there is one, and makes the loop end when it is closed.
    void showAsMainWindow(TaskbarEntry *entry);

    // Takes the keys whose meaning is the window's (Tab, Enter, Escape) before they reach a
    // control; true when it took the message.
    bool takesKey(const MSG &message);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void build(const FormLayout &layout);
    TImage &makeImage(const ControlRow &row, const ControlKind::Image &image) override;
    TLabel &makeLabel(const ControlRow &row, const ControlKind::Label &label) override;
    TEdit &makeEdit(const ControlRow &row, const ControlKind::Edit &edit) override;
    TButton &makeButton(const ControlRow &row, const ControlKind::Button &button) override;
    // The control's id among the window's children: its row's place in the layout, from 1.
    int nextId() const { return static_cast<int>(m_controls.size()) + 1; }
    // Keeps a control made for `row`, presented to assistive technology as the row says; throws
    // std::runtime_error when its child window could not be made.
    template <class Control>
    Control &adopted(std::unique_ptr<Control> control, const ControlRow &row);
    void rescale(UINT dpi);
    void keepOnScreen();
    HFONT fontFor(const StoredFont &stored);
    // At the window's density, in the stored font or, without one, the window's.
    Placement placementFor(const std::optional<StoredFont> &stored);
    void deleteFonts();
    void moveFocus(bool backwards);
    void activate(bool active);
    NativeControl *controlOf(HWND handle) const;

    struct MadeFont {
        StoredFont stored;
        HFONT font;
    };

    TForm &m_form;
    StoredFont m_windowFont;
    HWND m_window = nullptr;
    UINT m_dpi = 96;
    bool m_endsTheRun = false;
    HWND m_lastFocus = nullptr; // the control that had the focus when the window was last left
    Announcer m_announcer;
    AccessibleAnnotation m_annotation;
    std::vector<std::unique_ptr<NativeControl>> m_controls; // in the stored order
    std::vector<HWND> m_tabOrder;
    std::vector<MadeFont> m_fonts; // at m_dpi
    ScrollArea m_scrollArea;
};

// The window of a form, for tests and benchmarks.
inline HWND windowOf(const TForm &form)
{
    return form.native().handle();
}
