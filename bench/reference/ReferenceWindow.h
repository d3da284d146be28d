// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPushButton;

// What the toolkit alone costs for the exercise window: a plain top-level widget with the
// exercise window's controls, read from its layout table, at their places and shown or hidden
// as the exercise window starts; five blank pictures of the task pictures' size in the picture
// slots, default fonts and nothing else.
class ReferenceWindow : public QWidget {
public:
    ReferenceWindow();

    // The button in the new-task button's place; clicking it does nothing.
    QPushButton *newTaskButton() const { return m_newTaskButton; }

private:
    QPushButton *m_newTaskButton = nullptr;
};
