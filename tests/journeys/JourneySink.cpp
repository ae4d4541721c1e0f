/*
 * Routes the station's output into a null sink, records the sink's monitor into a raw file and
 * finds tone onsets in it. The constructor looks up the sink's output number, which Route writes
 * into the station's configuration, so Route belongs before the station's start. StartRecording
 * comes before the sound to be heard; WaitForTones then calls Onsets on the growing file. Sink,
 * station and recorder share tonetest::kRate, which turns sample positions into seconds.
 */
#include "journeys/JourneySink.h"

#include "journeys/JourneyStation.h"
#include "playout/ToneAnalysis.h"
#include "support/SinkOutput.h"
#include "support/TestSupport.h"

#include "platform/audiolib/DeviceLib.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

TJourneySink::TJourneySink(const QString& iName, const QString& iDescription)
    : fSink(iName, tonetest::kRate, 0, iDescription)
    , fRecorded(fDir.File(QStringLiteral("recorded.raw")))
{
    // Without a loaded sink fOutput keeps its -1, and Failure gives the sink's own reason first.
    if (fSink.Loaded()) {
        fOutput = testsupport::NativeOutputOf(fSink);
        audiolib::SetDeviceBackends({});
    }
}

TJourneySink::~TJourneySink()
{
    if (fRecorder.state() != QProcess::NotRunning) {
        fRecorder.kill();
        fRecorder.waitForFinished(5000);
    }
}

QString TJourneySink::Failure() const
{
    if (!fSink.Loaded())
        return fSink.Failure();
    return fOutput > 0 ? QString() : QStringLiteral("the audio library lists no such sink");
}

void TJourneySink::Route(const TJourneyStation& iStation) const
{
    // The same number names the device's section here and the default output below.
    iStation.WriteIni(QStringLiteral("bass"),
        { QStringLiteral("[Device %1]").arg(fOutput),
            QStringLiteral("Samplerate=%1").arg(tonetest::kRate) });
    iStation.WriteIni(QStringLiteral("devices"),
        { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:%1").arg(fOutput) });
}

void TJourneySink::StartRecording()
{
    // A QProcess that is still running cannot be started again, so an earlier recorder is ended
    // first.
    if (fRecorder.state() != QProcess::NotRunning) {
        fRecorder.kill();
        fRecorder.waitForFinished(5000);
    }
    // The file is truncated at the start, which drops the earlier recording.
    fRecorder.setStandardOutputFile(fRecorded);
    fRecorder.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
            QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(tonetest::kRate),
            QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
    fRecorder.waitForStarted(5000);
    // A started recorder may not be capturing yet; the first bytes in the file show that it is, so
    // a tone played after this is not missed.
    testsupport::WaitFor([&] { return QFileInfo(fRecorded).size() > 0; }, std::chrono::seconds(30));
}

std::vector<double> TJourneySink::Onsets(int iTones, double* oSeconds) const
{
    const QByteArray bytes = testsupport::ReadFileBytes(fRecorded);
    // Whole frames only: the recorder may be half-way through one.
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / 8 * 2);
    // A frame is two channels of 4 bytes. From 8005 bytes come 1000 frames, so 2000 floats, and
    // 8000 bytes are copied; the last 5 are left out.
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
    if (oSeconds)
        *oSeconds = double(samples.size() / 2) / tonetest::kRate;
    // Each tone against the loudest of them (at least the level of a tone file): a
    // program that raises the level, as a library item normalised at its import, leaks
    // enough into the other tones at each change to reach half the level of a file.
    std::vector<std::vector<double>> levels;
    double loudest = tonetest::kToneAmplitude;
    for (int t = 0; t < iTones; ++t) {
        levels.push_back(tonetest::ToneLevel(samples, tonetest::ToneFrequency(t)));
        for (const double level : levels.back())
            loudest = std::max(loudest, level);
    }
    // A second pass, because loudest is settled only when the levels of all the tones are known.
    std::vector<double> onsets;
    for (const std::vector<double>& level : levels) {
        const std::int64_t onset = tonetest::ToneOnset(level, loudest);
        onsets.push_back(onset < 0 ? -1.0 : double(onset) / tonetest::kRate);
    }
    return onsets;
}

std::vector<double> TJourneySink::WaitForTones(
    int iTones, double iSeconds, int iFirst, int iBoundSeconds) const
{
    std::vector<double> onsets;
    // Negative until the first analysis, so that the first poll with any file size runs one.
    qint64 analysed = -1;
    testsupport::WaitFor(
        [&] {
            // Analysed again once a fifth of a second more has been recorded.
            const qint64 size = QFileInfo(fRecorded).size();
            if (analysed >= 0 && size < analysed + tonetest::kRate * 8 / 5)
                return false;
            analysed = size;
            double recorded = 0;
            onsets = Onsets(iTones, &recorded);
            // A tone that began at 3.2 s and must sound for 1 s needs 4.2 s of recording. Tones
            // below iFirst are analysed but not waited for.
            for (std::size_t t = std::size_t(iFirst); t < onsets.size(); ++t)
                if (onsets[t] < 0 || recorded < onsets[t] + iSeconds)
                    return false;
            return true;
        },
        std::chrono::seconds(iBoundSeconds));
    // After a timeout these are the onsets of the last analysis, with -1 for tones not found.
    return onsets;
}
