// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/FormLayout.h"

#include <QString>
#include <QWidget>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

class QScrollArea;

// A top-level window built from a stored layout. The controls keep their place and size when the
// window is resized; scroll bars appear when it is made too small for them.
class TForm : public QWidget {
public:
    // Throws std::runtime_error when the layout cannot be built.
    explicit TForm(const FormLayout &layout);

    // The control of that name and kind; throws std::runtime_error when there is none.
    template <class Control>
    Control *control(std::string_view name) const
    {
        const auto found = m_controls.find(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        auto *result = found == m_controls.end() ? nullptr : dynamic_cast<Control *>(found->second);
        if (!result)
            throw std::runtime_error("The layout has no control " + std::string(name) + " of that kind");
        return result;
    }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControl(const ControlRow &row);
    void applyTabOrder(const FormLayout &layout);
    void keepOuterSize();
    void keepOnScreen(const QRect &outer);

    QScrollArea *m_scrollArea;
    QWidget *m_client;
    std::map<QString, QWidget *> m_controls;
    QSize m_outerSize;
    bool m_outerSizeKept = false;
};
