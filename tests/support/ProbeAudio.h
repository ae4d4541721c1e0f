#pragma once

// What ffprobe tells of a file's first audio stream, as "codec channels rate"
// ("<ffprobe failed>" when it cannot read the file); oDuration: the format's duration.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString ProbeAudio(const QString& iPath, double* oDuration = nullptr)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("a:0"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name,channels,sample_rate:format=duration"),
            QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), iPath });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return QStringLiteral("<ffprobe failed>");
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n'))
        values[line.section(u'=', 0, 0)] = line.section(u'=', 1);
    if (oDuration)
        *oDuration = values.value(QStringLiteral("duration")).toDouble();
    return QStringLiteral("%1 %2 %3")
        .arg(values.value(QStringLiteral("codec_name")), values.value(QStringLiteral("channels")),
            values.value(QStringLiteral("sample_rate")));
}

} // namespace testsupport
