// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On a GTK-based desktop, has Qt start with its own plain platform theme instead of its GTK
// theme, unless the user names a theme in QT_QPA_PLATFORMTHEME. To be called before the
// application object exists.
void preferPlainPlatformTheme();
