#pragma once

// TJourneySink: the station's loudspeaker, a null sink of the journey's own. The station
// plays to it as its default output; the journey records the sink's monitor (parec) and
// hears in the recording which tones sounded, in which order and with which gaps.

#include "support/PulseNullSink.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QString>

#include <cstdint>
#include <vector>

class TJourneyStation;

class TJourneySink {
public:
    // iName names the sink (with the process ID); iDescription, when not empty, is the
    // name the sound system shows for it in place of its module's.
    explicit TJourneySink(const QString& iName = QStringLiteral("quorvane_journey"),
        const QString& iDescription = {});
    ~TJourneySink();
    TJourneySink(const TJourneySink&) = delete;
    TJourneySink& operator=(const TJourneySink&) = delete;

    // Empty when the sink is there and the audio library lists it; else why not.
    QString Failure() const;
    // The station's configuration of its default output: this sink.
    void Route(const TJourneyStation& iStation) const;

    // Records from now on (what was recorded before is dropped).
    void StartRecording();
    // Where the tones of ToneFrequency(0 ... iTones - 1) begin in the recording so far,
    // in seconds from its start; -1 for a tone not heard (yet). A tone begins where it
    // reaches half the level of the loudest of them (of a tone file at least). oSeconds:
    // its length.
    std::vector<double> Onsets(int iTones, double* oSeconds = nullptr) const;
    // Waits (bounded) until each of the tones from iFirst below iTones has been heard for
    // iSeconds; the onsets of all iTones then.
    std::vector<double> WaitForTones(
        int iTones, double iSeconds, int iFirst = 0, int iBoundSeconds = 60) const;

private:
    testsupport::TPulseNullSink fSink;
    int fOutput = -1;
    testsupport::TempDir fDir;
    QString fRecorded;
    QProcess fRecorder;
};
