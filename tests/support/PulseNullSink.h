#pragma once

// A null sink of the test's own, loaded with pactl and unloaded again when the object
// goes; its monitor source records what was played to it.
//
// The sink lives on a PulseAudio server of the test process's own, which the first sink
// of the process starts (and points PULSE_SERVER at, for the process and the tools it
// runs) when the test fixtures' server is there (tests/fixtures/server-pulseaudio.sh):
// one server carries every client's audio and control on one main thread, and tests
// side by side on the fixtures' server underran each other's streams (a gap in the
// sink's sound) and overflowed its queue of connections ("Connection refused"). The
// private server has the fixtures' sink too (QUORVANE_PULSE_SINK), so that tests of the
// process that use it find it there.

#include <QString>
#include <QStringList>

namespace testsupport {

class TPulseNullSink {
public:
    // iPrefix names the sink (with the process ID); a rate of 0 leaves the server's, as
    // a channel count of 0 does (2 with a rate given); iDescription, when not empty, is
    // the name the sound system shows for it in place of the module's.
    explicit TPulseNullSink(
        const QString& iPrefix, int iRate = 0, int iChannels = 0, const QString& iDescription = {});
    ~TPulseNullSink();
    TPulseNullSink(const TPulseNullSink&) = delete;
    TPulseNullSink& operator=(const TPulseNullSink&) = delete;

    // Loads the sink again after Unload (with the same name and format).
    bool Load();
    bool Unload();

    bool Loaded() const { return !fModule.isEmpty(); }
    const QString& Name() const { return fName; }
    QString Monitor() const { return fName + QStringLiteral(".monitor"); }
    // Why the sink is not loaded: the server's or pactl's words.
    const QString& Failure() const { return fFailure; }

    QString fName;
    QString fModule;
    QStringList fArgs;
    QString fFailure;
};

} // namespace testsupport
