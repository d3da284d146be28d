// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// The application's own top-level window, which is its entry on the task bar and in Alt+Tab: it
// carries the application title and the icon, and owns the main window, which so gets no entry of
// its own and keeps its caption. The entry is never seen itself: it passes its activation, its
// closing and its picture on to the main window.
class TaskbarEntry {
public:
    // Without a window (it cannot be made), the main window is its own entry.
    explicit TaskbarEntry(const std::string &title);
    ~TaskbarEntry();
    TaskbarEntry(const TaskbarEntry &) = delete;
    TaskbarEntry &operator=(const TaskbarEntry &) = delete;

    HWND handle() const { return m_window; }

    // Shows the entry for `mainWindow`, which it owns, after that window was shown; minimised
    // when the program was started so.
    void showFor(HWND mainWindow, bool minimised);

private:
    // Posted by showFor, handled once the message loop runs.
    static constexpr UINT AfterTheFirstFrame = WM_APP + 2;

    // TaskbarEntryProcedure.cpp
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND activeTarget() const;
    void forwardActivation();

    void askForThePicture();
    void takeSnapshot();
    // Takes the main window's picture and has the compositor ask for it again.
    void keepThePicture();
    void sendThumbnail(int width, int height);
    void sendPreview();

    HWND m_window = nullptr;
    HWND m_main = nullptr;
    bool m_mainHidden = false;    // by the entry's minimising
    HBITMAP m_snapshot = nullptr; // the main window's last picture, for when it is hidden
    SIZE m_snapshotSize{0, 0};
};
