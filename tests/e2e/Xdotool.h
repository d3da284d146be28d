// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// xdotool as the end-to-end tests drive the X server with it; each test program names its path
// in XDOTOOL. Returns the lines xdotool printed.
inline QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(XDOTOOL), arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The visible windows titled Kolmira of the process `pid`.
inline QStringList kolmiraWindowsOf(qint64 pid)
{
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Kolmira$"});
}
