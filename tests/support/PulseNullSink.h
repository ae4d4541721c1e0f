#pragma once

// A null sink of the test's own on the PulseAudio server that PULSE_SERVER names (the
// test fixtures start one, tests/fixtures/server-pulseaudio.sh), loaded with pactl and
// unloaded again when the object goes. Its monitor source records what was played to it.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace testsupport {

class TPulseNullSink {
public:
    // iPrefix names the sink (with the process ID); a rate of 0 leaves the server's, as
    // a channel count of 0 does (2 with a rate given).
    explicit TPulseNullSink(const QString& iPrefix, int iRate = 0, int iChannels = 0)
        : fName(QStringLiteral("%1_%2").arg(iPrefix).arg(static_cast<long>(getpid())))
    {
        fArgs = QStringList { QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
            QStringLiteral("sink_name=") + fName };
        if (iRate > 0)
            fArgs << QStringLiteral("rate=%1").arg(iRate);
        if (iChannels > 0 || iRate > 0)
            fArgs << QStringLiteral("channels=%1").arg(iChannels > 0 ? iChannels : 2);
        Load();
    }
    ~TPulseNullSink() { Unload(); }
    // Loads the sink again after Unload (with the same name and format).
    bool Load()
    {
        if (!fModule.isEmpty())
            return true;
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), fArgs);
        if (pactl.waitForFinished(10000) && pactl.exitCode() == 0)
            fModule = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        return !fModule.isEmpty();
    }
    void Unload()
    {
        if (!fModule.isEmpty())
            QProcess::execute(
                QStringLiteral("pactl"), { QStringLiteral("unload-module"), fModule });
        fModule.clear();
    }
    TPulseNullSink(const TPulseNullSink&) = delete;
    TPulseNullSink& operator=(const TPulseNullSink&) = delete;

    bool Loaded() const { return !fModule.isEmpty(); }
    QString Monitor() const { return fName + QStringLiteral(".monitor"); }

    QString fName;
    QString fModule;
    QStringList fArgs;
};

} // namespace testsupport
