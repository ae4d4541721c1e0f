#pragma once

// Runs an outside tool (an independent reader or writer of a format) and collects what it
// said.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct TToolResult {
    int ExitCode = -1; // -1 when it did not finish normally within the time
    QByteArray Output;
    QByteArray Errors;
};

inline TToolResult RunTool(const QString& iProgram, const QStringList& iArguments)
{
    QProcess process;
    process.start(iProgram, iArguments);
    TToolResult result;
    if (!process.waitForFinished(120000))
        return result;
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = process.readAllStandardOutput();
    result.Errors = process.readAllStandardError();
    return result;
}
