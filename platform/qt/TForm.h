// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TForm.h"
#include "platform/qt/accessibility/Announcer.h"

#include <QString>
#include <QWidget>

#include <map>
#include <optional>

class QScrollArea;

// TForm's window on Qt: a top-level QWidget. The controls keep their place and size when the
// window is resized; scroll bars appear when it is made too small for them.
class TForm::Native : public QWidget, private TForm::ControlFactory {
public:
    // Makes the window and its scrolling client area, and has `form` build the layout's controls
    // in that area. Throws std::runtime_error when the layout cannot be built.
    Native(TForm &form, const FormLayout &layout);

    void announce(const QString &message) { m_announcer.announce(message); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TImage &makeImage(const ControlRow &row, const ControlKind::Image &image) override;
    TLabel &makeLabel(const ControlRow &row, const ControlKind::Label &label) override;
    TEdit &makeEdit(const ControlRow &row, const ControlKind::Edit &edit) override;
    TButton &makeButton(const ControlRow &row, const ControlKind::Button &button) override;
    // The control made for `row` in the client area at the row's place, named by it and shown as
    // it says, with the window watching its focus.
    template <class Control>
    Control &placed(Control *control, const ControlRow &row);
    QFont fontOf(const std::optional<StoredFont> &stored) const;
    void applyTabOrder(const FormLayout &layout);
    void keepOuterSize();
    void keepOnScreen(const QRect &outer);

    QScrollArea *m_scrollArea;
    QWidget *m_client;
    std::map<QString, QWidget *> m_controls;
    QSize m_outerSize;
    bool m_outerSizeKept = false;
    Announcer m_announcer;
};

// The window of a form, for what only Qt can do with it (tests, benchmarks).
inline QWidget *widgetOf(const TForm &form)
{
    return &form.native();
}
