#pragma once

// The machine's load average (one, five and fifteen minutes) as a benchmark label, so
// that figures taken on a busy machine say so.

#include <QFile>
#include <QString>

#include <string>

inline std::string LoadAverageLabel()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "load ?";
    return "load "
        + QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2).toStdString();
}
