// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// The application's title from its program file's path: the file name, cut at its first ".",
// with every character after the first in lower case ("DRILL.EXE" gives "Drill").
QString applicationTitleFromPath(const QString &programPath);
