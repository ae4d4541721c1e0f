#pragma once

// Inputs that benchmarks make once with ffmpeg (an hour of audio takes a while on one core)
// and keep for later runs: the file is named after a hash of the arguments that make it,
// so a changed recipe makes a new file and an unchanged one is never made again. It is
// written under a temporary name and renamed when complete, and the making may take up
// to iBudgetSeconds (the tool runner's two minutes do not fit an hour of MP3 on a busy
// core). Empty when ffmpeg failed; the reason is printed.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>

inline QString CachedBenchInput(const QString& iName, const QString& iExtension,
    const QStringList& iFFmpegArguments, int iBudgetSeconds = 1800)
{
    const QByteArray recipe = iFFmpegArguments.join(QChar(0)).toUtf8();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(recipe, QCryptographicHash::Sha256).toHex().left(12));
    const QString folder = QDir::temp().filePath(QStringLiteral("quorvane-bench-inputs"));
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(iName + u'-' + key + u'.' + iExtension);
    if (QFileInfo::exists(file))
        return file;
    const QString partial = file + QStringLiteral(".part.") + iExtension;
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
        QStringList { "-v", "error", "-nostdin", "-y" } + iFFmpegArguments
            + QStringList { partial });
    const bool finished = process.waitForFinished(iBudgetSeconds * 1000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !QFile::rename(partial, file)) {
        std::fprintf(stderr, "ffmpeg could not make %s%s: %s\n", qPrintable(file),
            finished ? "" : " in time", process.readAllStandardError().constData());
        process.kill();
        process.waitForFinished(5000);
        QFile::remove(partial);
        return {};
    }
    return file;
}
