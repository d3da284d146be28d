// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/reference/ReferenceWindow.h"

#include <QApplication>

// Shows the plain window and hands its thread to Qt's event loop.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    ReferenceWindow window;
    window.show();
    return application.exec();
}
