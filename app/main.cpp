// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainPlatformTheme.h"
#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    preferPlainPlatformTheme();
    TApplication Application(argc, argv);
    return Application.Execute([&Application] {
        Application.Initialize();
        Application.CreateForm(Form1);
        Application.Run();
    });
}
