// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// The title rule of platform/ApplicationTitle.h for a program file's path, with Qt's case rules.
QString applicationTitleFromPath(const QString &programPath);
