// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TApplication.h"
#include "window/Form1Layout.h"
#include "window/Unit1.h"

// Hands the start-up to Execute as one callable: initialise, take the font from the layout, create
// Form1, then run.
int main(int argc, char *argv[])
{
    TApplication Application(argc, argv);
    return Application.Execute([&Application] {
        Application.Initialize();
        Application.UseFont(Form1Layout().font);
        Application.CreateForm(Form1);
        Application.Run();
    });
}
