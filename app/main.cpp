// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainPlatformTheme.h"
#include "platform/PlatformChoice.h"
#include "platform/TApplication.h"
#include "window/Form1Layout.h"
#include "window/Unit1.h"

#include <cstdio>
#include <string>

int main(int, char *argv[])
{
    const std::string noPlatform = PlatformChoice::apply();
    if (!noPlatform.empty()) {
        std::fprintf(stderr, "%s\n", noPlatform.c_str());
        return 1;
    }

    // Qt takes options of its own from the command line (-platform, -stylesheet, -qwindowtitle
    // ...); the program takes none, so Qt is given the program's name alone. The title comes from
    // the program file, which Qt finds without it.
    static char fallbackName[] = "Kolmira";
    int qtArgumentCount = 1;
    char *qtArguments[] = {argv[0] ? argv[0] : fallbackName, nullptr};

    // On GTK-based desktops Qt would load GTK for its theme; the window draws no GTK of its own.
    preferPlainPlatformTheme();

    TApplication Application(qtArgumentCount, qtArguments);
    return Application.Execute([&Application] {
        Application.Initialize();
        Application.UseFont(fontFor(Form1Layout().font));
        Application.CreateForm(Form1);
        Application.Run();
    });
}
