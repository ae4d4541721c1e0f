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
    // iPrefix names the sink (with the process ID); a rate of 0 leaves the server's.
    explicit TPulseNullSink(const QString& iPrefix, int iRate = 0)
        : fName(QStringLiteral("%1_%2").arg(iPrefix).arg(static_cast<long>(getpid())))
    {
        QStringList args { QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
            QStringLiteral("sink_name=") + fName };
        if (iRate > 0)
            args << QStringLiteral("rate=%1").arg(iRate) << QStringLiteral("channels=2");
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"), args);
        if (pactl.waitForFinished(10000) && pactl.exitCode() == 0)
            fModule = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    }
    ~TPulseNullSink()
    {
        if (!fModule.isEmpty())
            QProcess::execute(
                QStringLiteral("pactl"), { QStringLiteral("unload-module"), fModule });
    }
    TPulseNullSink(const TPulseNullSink&) = delete;
    TPulseNullSink& operator=(const TPulseNullSink&) = delete;

    bool Loaded() const { return !fModule.isEmpty(); }
    QString Monitor() const { return fName + QStringLiteral(".monitor"); }

    QString fName;
    QString fModule;
};

} // namespace testsupport
