// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"
#include "platform/TLabel.h"
#include "platform/qt/QtControl.h"

#include <QLabel>

// A one-line plain-text label that sizes itself to its caption and font when it is first shown. A
// label that announces itself is a notification to assistive technology, which speaks it each time
// it is shown.
class QtLabel : public QtControl<QLabel, TLabel> {
public:
    QtLabel(const QString &caption, const QFont &font, QWidget *parent, Announce announce = Announce::No);

    bool announcesItself() const { return m_announce == Announce::WhenShown; }
    // Speaks a label that announces itself again, as when it was shown, if it shows.
    void announceAgain() override;

    // Sized when first shown; shown again, a new object to assistive technology, as a button is.
    void setVisible(bool visible) override;

private:
    bool m_sized = false;
    // Set before QLabel is given its text: that can be the moment Qt first asks for the label's
    // accessible interface and keeps the answer.
    const Announce m_announce;
};

inline QtLabel *widgetOf(TLabel *control)
{
    return static_cast<QtLabel *>(control);
}
