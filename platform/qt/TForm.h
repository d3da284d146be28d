// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TForm.h"
#include "platform/qt/accessibility/Announcer.h"

#include <QString>
#include <QWidget>

#include <map>

class QScrollArea;

// TForm's window on Qt: a top-level QWidget. The controls keep their place and size when the
// window is resized; scroll bars appear when it is made too small for them.
class TForm::Native : public QWidget {
public:
    // Builds the layout's controls into `form`, whose click handlers they run. Throws
    // std::runtime_error when the layout cannot be built.
    Native(TForm &form, const FormLayout &layout);

    void announce(const QString &message) { m_announcer.announce(message); }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControl(const ControlRow &row);
    void applyTabOrder(const FormLayout &layout);
    void keepOuterSize();
    void keepOnScreen(const QRect &outer);

    TForm &m_form;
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
