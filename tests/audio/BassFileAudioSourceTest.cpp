// The file sources on a manual-clock device, measured sample by sample against ffmpeg's
// decoding of the same files (made by the test): cue-in to cue-out, looping, the fade-in
// envelope, pause, resume and stop, cue mode, markers, a mono file on a stereo mixer, the
// move to another mixer; the locations and files they refuse, file data, and a file that
// is still growing.

#include "BassSourceTestSupport.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileDataAudioSource.h"
#include "audio/BassSlaveMixer.h"
#include "audio/BassURLFileAudioSource.h"
#include "audio/ManualEngineClock.h"
#include "audio/MemoryFileData.h"
#include "audio/StandInPlaybackDevice.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "support/PlaybackDeviceStub.h"
#include "support/ReadAheadFill.h"
#include "core/InterfacedObject.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "playlist/CueData.h"
#include "playlist/Envelope.h"
#include "playlist/FilePlaylistItem.h"

#include "core/TextRoutines.h"

#include <QFile>
#include <QProcess>

namespace {

using namespace basssourcetest;

constexpr std::uint32_t kFileRate = 44100;

// Never 0 on either channel, so that a frame left silent by a stall is told apart.
const char* const kSignal = "0.3+0.25*sin(2*PI*440*t)|0.3+0.2*sin(2*PI*660*t)";

bool RunFFmpeg(const QStringList& iArguments, QByteArray* oOutput = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
            QStringLiteral("error"), QStringLiteral("-y") }
            + iArguments);
    if (!process.waitForFinished(60000))
        return false;
    if (oOutput)
        *oOutput = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class BassFileAudioSourceTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A test signal file of iSeconds; iExtension picks the format.
    QString MakeFile(const QString& iExtension, double iSeconds, int iChannels = 2)
    {
        const QString path
            = fDir.File(QStringLiteral("signal%1.%2").arg(fFileCount++).arg(iExtension));
        const QString signal = iChannels == 2 ? QString::fromLatin1(kSignal)
                                              : QString::fromLatin1(kSignal).section(u'|', 0, 0);
        QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("aevalsrc=%1:s=%2:d=%3").arg(signal).arg(kFileRate).arg(iSeconds) };
        if (iExtension == QLatin1String("mp3"))
            arguments << QStringLiteral("-c:a") << QStringLiteral("libmp3lame")
                      << QStringLiteral("-b:a") << QStringLiteral("192k");
        arguments << path;
        EXPECT_TRUE(RunFFmpeg(arguments)) << "making " << path.toStdString();
        return path;
    }
    // ffmpeg's decoding of the file from iFrom to iTo seconds (all of it with iTo 0), as
    // interleaved floats.
    std::vector<float> Reference(const QString& iPath, double iFrom, double iTo, int iChannels = 2)
    {
        QStringList arguments { QStringLiteral("-i"), iPath, QStringLiteral("-ss"),
            QString::number(iFrom, 'f', 6) };
        if (iTo > 0)
            arguments << QStringLiteral("-to") << QString::number(iTo, 'f', 6);
        arguments << QStringLiteral("-f") << QStringLiteral("f32le") << QStringLiteral("-ac")
                  << QString::number(iChannels) << QStringLiteral("-");
        QByteArray bytes;
        EXPECT_TRUE(RunFFmpeg(arguments, &bytes));
        std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / 4);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);
        return samples;
    }
    Ref<IPlaylistItem> NewItem(const QString& iPath, double iDuration,
        std::initializer_list<std::pair<TCuePositionType, double>> iCues = {})
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(iPath);
        file->SetTitle(QStringLiteral("Signal"));
        file->SetDuration(iDuration);
        for (const auto& [type, position] : iCues)
            file->SetCuePosition(type, position);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    Ref<TBassURLFileAudioSource> NewSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath, const Ref<IBassMixer>& iMixer = {})
    {
        Ref<TBassURLFileAudioSource> source(NewObject<TBassURLFileAudioSource>(
            Instance(), iItem, QStringLiteral("TEST"), iMixer ? iMixer : fOutput.fMixer, iPath));
        fMessages.Observe(Ref<IAudioSource>(source.get()));
        return source;
    }
    // The cue position types reported by "AUDIOSOURCE_MARKER" so far.
    std::vector<int> Markers(const Ref<IAudioSource>& iSource)
    {
        std::vector<int> result;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Type == QLatin1String("AUDIOSOURCE_MARKER")
                && entry.Sender == iSource->GetObjectID())
                result.push_back(entry.Data.value(0).toInt());
        return result;
    }
    bool HasMarker(const Ref<IAudioSource>& iSource, TCuePositionType iType)
    {
        const std::vector<int> markers = Markers(iSource);
        return std::find(markers.begin(), markers.end(), int(iType)) != markers.end();
    }
    // Waits until everything the source posted so far has arrived: the audio library's
    // notifications, then the source's queue that turns them into its own.
    void Settle(const Ref<IAudioSource>& iSource)
    {
        audiolib::TRegistry::Instance().DrainSyncs();
        EXPECT_TRUE(testsupport::PassQueues(
            fInstance.GetMessageDispatcher(), { Ref<IInterface>(iSource) }));
        auto changes = [&] {
            int count = 0;
            for (const TMessageLog::TEntry& entry : fMessages.Entries())
                count += entry.Type == QLatin1String("CHANGE")
                    && entry.Sender == iSource->GetObjectID();
            return count;
        };
        const int before = changes();
        iSource->Invalidate();
        EXPECT_TRUE(testsupport::WaitFor([&] { return changes() > before; }));
    }
    static std::int64_t Frame(double iSeconds) { return std::llround(iSeconds * kFileRate); }
    // Compares iCount frames of iActual from iActualFrame with iExpected from iExpectedFrame.
    static void ExpectFrames(const std::vector<float>& iActual, std::int64_t iActualFrame,
        const std::vector<float>& iExpected, std::int64_t iExpectedFrame, std::int64_t iCount,
        float iTolerance, float iGain = 1.0f)
    {
        ASSERT_GE(std::int64_t(iActual.size()), (iActualFrame + iCount) * 2);
        ASSERT_GE(std::int64_t(iExpected.size()), (iExpectedFrame + iCount) * 2);
        for (std::int64_t i = 0; i < iCount * 2; ++i) {
            const float expected = iExpected[std::size_t(iExpectedFrame * 2 + i)] * iGain;
            const float actual = iActual[std::size_t(iActualFrame * 2 + i)];
            ASSERT_NEAR(actual, expected, iTolerance)
                << "frame " << (iActualFrame + i / 2) << " channel " << (i % 2);
        }
    }

    testsupport::TempDir fDir;
    int fFileCount = 0;
    TBassSourceTestInstance fInstance;
    TMessageLog fMessages { fInstance.GetMessageDispatcher() };
    TManualOutput fOutput { Instance(), kFileRate, 2 };
};

TEST_F(BassFileAudioSourceTest, RendersFromCueInToCueOutSampleExactly)
{
    struct TCase {
        const char* Extension;
        float Tolerance;
    };
    for (const TCase c : { TCase { "wav", 0.0f }, TCase { "flac", 0.0f }, TCase { "mp3", 0.0f } }) {
        SCOPED_TRACE(c.Extension);
        const QString path = MakeFile(QString::fromLatin1(c.Extension), 4.0);
        const std::vector<float> expected = Reference(path, 1.0, 3.0);
        ASSERT_EQ(std::int64_t(expected.size()), Frame(2.0) * 2) << "ffmpeg's cut";
        TManualOutput output(Instance(), kFileRate, 2);
        Ref<TBassURLFileAudioSource> source = NewSource(
            NewItem(path, 4.0, { { ptCueIn, 1.0 }, { ptCueOut, 3.0 } }), path, output.fMixer);
        source->Reset();
        EXPECT_DOUBLE_EQ(source->GetPosition(), 1.0);
        source->Start();
        for (int step = 0; step < 40 && !HasMarker(source, ptCueOut); ++step)
            output.Play(kFileRate / 10);
        ASSERT_TRUE(HasMarker(source, ptCueOut));
        source->Stop();
        const std::vector<float> sounding = output.Sounding();
        ExpectFrames(sounding, 0, expected, 0, 1, c.Tolerance);
        ExpectFrames(sounding, Frame(2.0) - 1, expected, Frame(2.0) - 1, 1, c.Tolerance);
        ExpectFrames(sounding, 0, expected, 0, Frame(2.0), c.Tolerance);
    }
}

TEST_F(BassFileAudioSourceTest, ALoopJumpsBackAtTheLoopOutAndPostsNoEndOfFile)
{
    const QString path = MakeFile(QStringLiteral("wav"), 22.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source
        = NewSource(NewItem(path, 22.0, { { ptLoopIn, 10.0 }, { ptLoopOut, 20.0 } }), path);
    source->SetOptions({ asoLoop });
    source->SetPosition(18.0);
    source->Start();
    fOutput.Play(Frame(4.0));
    EXPECT_DOUBLE_EQ(source->GetPosition(), 12.0);
    const std::vector<float> sounding = fOutput.Sounding();
    // 18 s to 20 s, then on from 10 s without a gap.
    ExpectFrames(sounding, 0, file, Frame(18.0), Frame(2.0), 0.0f);
    ExpectFrames(sounding, Frame(2.0), file, Frame(10.0), Frame(1.0), 0.0f);
    EXPECT_TRUE(testsupport::WaitFor([&] { return HasMarker(source, ptLoopOut); }))
        << "the loop-out is still reported";
    Settle(source);
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 0);
    EXPECT_TRUE(source->GetIsPlaying());
}

TEST_F(BassFileAudioSourceTest, WithoutLoopMarkersTheLoopReplacesTheCueOutAndTheEnd)
{
    const QString path = MakeFile(QStringLiteral("wav"), 4.0);
    const std::vector<float> file = Reference(path, 0, 0);
    {
        // At the cue-out back to the cue-in, and no cue-out marker.
        Ref<TBassURLFileAudioSource> source
            = NewSource(NewItem(path, 4.0, { { ptCueIn, 0.5 }, { ptCueOut, 2.0 } }), path);
        source->SetOptions({ asoLoop });
        source->SetPosition(1.5);
        source->Start();
        fOutput.Play(Frame(1.0));
        ExpectFrames(fOutput.Sounding(), Frame(0.5), file, Frame(0.5), Frame(0.5), 0.0f);
        Settle(source);
        EXPECT_FALSE(HasMarker(source, ptCueOut));
        source->Stop();
    }
    fOutput.Output.clear();
    {
        // Without a cue-out at the end of the channel, and no end of file.
        Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 4.0), path);
        source->SetOptions({ asoLoop });
        source->SetPosition(3.5);
        source->Start();
        fOutput.Play(Frame(1.0));
        ExpectFrames(fOutput.Sounding(), Frame(0.5), file, 0, Frame(0.5), 0.0f);
        Settle(source);
        EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), 0);
        source->Stop();
    }
}

TEST_F(BassFileAudioSourceTest, TheFadeInRisesFromTheCueInToTheFadeInPosition)
{
    const QString path = MakeFile(QStringLiteral("wav"), 5.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source
        = NewSource(NewItem(path, 5.0, { { ptCueIn, 1.0 }, { ptFadeIn, 3.0 } }), path);
    source->Reset();
    source->Start();
    fOutput.Play(Frame(3.0));
    const std::vector<float> sounding = fOutput.Sounding();
    // Nodes (0, 0), (1, 0), (3, 1): silent at the cue-in, half way at 2 s, full at 3 s.
    // The cue-in's own frame is silent, so sounding frame k is at 1 s + (k + 1) frames.
    struct TPoint {
        double At;
        float Gain;
    };
    for (const TPoint p : { TPoint { 1.5, 0.25f }, TPoint { 2.0, 0.5f }, TPoint { 2.5, 0.75f },
             TPoint { 3.5, 1.0f } }) {
        SCOPED_TRACE(testing::Message() << "at " << p.At << " s");
        ExpectFrames(sounding, Frame(p.At - 1.0) - 1, file, Frame(p.At), 1, 1e-6f, p.Gain);
    }

    // Without a fade-in, or with one before the cue-in, the audio passes unchanged.
    for (const double fadeIn : { 0.0, 0.5 }) {
        SCOPED_TRACE(testing::Message() << "fade-in " << fadeIn);
        TManualOutput output(Instance(), kFileRate, 2);
        Ref<TBassURLFileAudioSource> plain = NewSource(
            NewItem(path, 5.0, { { ptCueIn, 1.0 }, { ptFadeIn, fadeIn } }), path, output.fMixer);
        plain->Reset();
        plain->Start();
        output.Play(Frame(0.5));
        ExpectFrames(output.Sounding(), 0, file, Frame(1.0), Frame(0.5), 0.0f);
    }
}

TEST_F(BassFileAudioSourceTest, TheVolumeEnvelopeFollowsThePositionAcrossASeek)
{
    const QString path = MakeFile(QStringLiteral("wav"), 2.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 2.0), path);
    Ref<IEnvelope> envelope(static_cast<IEnvelope*>(NewObject<TEnvelope>(Instance())));
    envelope->AddPoint(0.5, -6.0);
    envelope->AddPoint(10.0, 0.0); // beyond the end: at the end
    source->SetVolumeEnvelope(envelope);
    // Nodes (0, 1), (0.5, -6 dB), (2, 0 dB), (2, 1).
    const float half = DBToFactor(-6.0f);
    source->Start();
    fOutput.Play(Frame(0.5));
    ExpectFrames(fOutput.Sounding(), Frame(0.25), file, Frame(0.25), 1, 1e-6f, (1.0f + half) / 2);
    source->SetPosition(1.25);
    fOutput.Output.clear();
    fOutput.Play(Frame(0.1));
    ExpectFrames(fOutput.Sounding(), 0, file, Frame(1.25), 1, 1e-6f, (half + 1.0f) / 2);

    source->SetVolumeEnvelope(
        Ref<IEnvelope>(static_cast<IEnvelope*>(NewObject<TEnvelope>(Instance()))));
    fOutput.Output.clear();
    fOutput.Play(Frame(0.1)); // no points: no envelope
    ExpectFrames(fOutput.Sounding(), 0, file, Frame(1.35), Frame(0.1), 0.0f);
}

TEST_F(BassFileAudioSourceTest, PauseKeepsThePositionAndStopRewinds)
{
    const QString path = MakeFile(QStringLiteral("flac"), 14.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 14.0), path);
    source->SetPosition(10.0);
    source->Start();
    EXPECT_TRUE(source->GetIsPlaying());
    fOutput.Play(Frame(2.0));
    source->Pause();
    EXPECT_FALSE(source->GetIsPlaying());
    EXPECT_DOUBLE_EQ(source->GetPosition(), 12.0);
    fOutput.Play(Frame(0.5));
    source->Start();
    EXPECT_DOUBLE_EQ(source->GetPosition(), 12.0);
    fOutput.Play(Frame(0.5));
    ExpectFrames(fOutput.Sounding(), 0, file, Frame(10.0), Frame(2.5), 0.0f);

    source->Stop();
    EXPECT_DOUBLE_EQ(source->GetPosition(), 0.0);
    fOutput.Output.clear();
    source->Start();
    fOutput.Play(Frame(0.2));
    ExpectFrames(fOutput.Sounding(), 0, file, 0, Frame(0.2), 0.0f);
}

TEST_F(BassFileAudioSourceTest, CueModeRepeatsATenthOfASecond)
{
    const QString path = MakeFile(QStringLiteral("wav"), 4.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 4.0), path);
    source->CueModeOn(2.0);
    EXPECT_TRUE(source->GetIsPlaying()) << "cue mode plugs the channel in";
    fOutput.Play(Frame(0.35));
    const std::vector<float> sounding = fOutput.Sounding();
    for (int round = 0; round < 3; ++round)
        ExpectFrames(sounding, Frame(0.1) * round, file, Frame(2.0), Frame(0.1), 0.0f);
    source->SetPosition(3.0);
    EXPECT_DOUBLE_EQ(source->GetPosition(), 2.0) << "a position change in cue mode does nothing";
    source->CueModeOff();
    source->Stop();
    EXPECT_FALSE(source->GetIsPlaying());
}

TEST_F(BassFileAudioSourceTest, MarkersAndCueDataAreReportedAsPlaybackPassesThem)
{
    const QString path = MakeFile(QStringLiteral("wav"), 3.0);
    Ref<IPlaylistItem> item = NewItem(path, 3.0, { { ptRamp1, 0.5 }, { ptOutro, 1.0 } });
    Ref<TBassURLFileAudioSource> source = NewSource(item, path);
    Ref<ICueData> cueData(static_cast<ICueData*>(NewObject<TCueData>(Instance())));
    cueData->Add(Ref<ICueDataItem>(NewObject<TEOFWarningCueDataItem>(Instance(), 1.25)));
    source->SetCueData(cueData);
    source->Start();
    fOutput.Play(Frame(0.75));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !Markers(source).empty(); }));
    Settle(source);
    EXPECT_EQ(Markers(source), std::vector<int> { ptRamp1 });
    item->SetCuePosition(ptOutro, 2.0); // moved before playback reached it
    // The item's change reaches the source through its queue; this applies it at once.
    source->SetCueOffset(0);
    fOutput.Play(Frame(1.0));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return fMessages.CountOf("AUDIOSOURCE_CUEDATA_EOFWARNING") == 1; }));
    Settle(source);
    EXPECT_EQ(Markers(source), std::vector<int> { ptRamp1 });
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_CUEDATA_EOFWARNING"), 1);
    fOutput.Play(Frame(0.5));
    EXPECT_TRUE(testsupport::WaitFor([&] { return Markers(source).size() == 2; }));
    Settle(source);
    EXPECT_EQ(Markers(source), (std::vector<int> { ptRamp1, ptOutro }));
}

TEST_F(BassFileAudioSourceTest, AMonoFileJoinsTheStereoMixerThroughAMatrix)
{
    const QString path = MakeFile(QStringLiteral("wav"), 2.0, 1);
    const std::vector<float> mono = Reference(path, 0, 0, 1);
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 2.0), path);
    source->Start();
    fOutput.Play(Frame(0.5));
    const std::vector<float> sounding = fOutput.Sounding();
    ASSERT_GE(sounding.size(), std::size_t(Frame(0.5)) * 2);
    for (std::int64_t f = 0; f < Frame(0.5); ++f) {
        ASSERT_EQ(sounding[std::size_t(2 * f)], mono[std::size_t(f)]) << "frame " << f;
        ASSERT_EQ(sounding[std::size_t(2 * f + 1)], mono[std::size_t(f)]) << "frame " << f;
    }
}

// An output of the audio library layer that hands out a given mixer.
class TTestBassDeviceBase : public TInterfacedObject, public IBassPlaybackDevice { };
class TTestBassDevice : public TNoSourcesDevice<TTestBassDeviceBase> {
public:
    explicit TTestBassDevice(Ref<IBassMixer> iMixer)
        : fMixer(std::move(iMixer))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IBassPlaybackDevice, IPlaybackDevice>(this, iIID, oObject);
    }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }
    QString GetID() override { return QStringLiteral("OTHER"); }
    Ref<IBassMixer> GetMixer() override { return fMixer; }

private:
    Ref<IBassMixer> fMixer;
};

TEST_F(BassFileAudioSourceTest, AMovedSourcePlaysOnInTheNewMixerWhereItWas)
{
    const QString path = MakeFile(QStringLiteral("wav"), 3.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 3.0), path);
    TManualOutput other(Instance(), kFileRate, 2);
    TPlaybackDeviceSet devices;
    devices.Device = Ref<IPlaybackDevice>(new TTestBassDevice(other.fMixer));
    TPlaybackDeviceSet standIn;
    standIn.Device
        = Ref<IPlaybackDevice>(new TStandInPlaybackDevice(Instance(), QStringLiteral("NOAUDIO")));
    EXPECT_TRUE(source->CanChangeDevices(devices));
    EXPECT_FALSE(source->CanChangeDevices(standIn));
    source->Start();
    fOutput.Play(Frame(1.0));
    source->ChangeDevices(devices);
    fOutput.PlayDevice(Frame(0.2));
    other.Play(Frame(0.5));
    const std::vector<float> before = fOutput.Sounding();
    EXPECT_EQ(std::int64_t(before.size()), Frame(1.0) * 2) << "the old mixer plays nothing more";
    ExpectFrames(other.Sounding(), 0, file, Frame(1.0), Frame(0.5), 0.0f);

    // A paused source only swaps the mixer and joins the new one at the next start.
    source->Pause();
    source->ChangeMixer(QStringLiteral("TEST"), fOutput.fMixer);
    source->Start();
    fOutput.Output.clear();
    fOutput.Play(Frame(0.2));
    ExpectFrames(fOutput.Sounding(), 0, file, Frame(1.5), Frame(0.2), 0.0f);
}

// Two region devices of one output hand out views of the same stream: a playing source
// moved between them keeps the stream active until it stops, whichever view it started on.
TEST_F(BassFileAudioSourceTest, AMoveToAnotherViewOfTheSameStreamKeepsItActive)
{
    const QString path = MakeFile(QStringLiteral("wav"), 3.0);
    const Ref<IBassMixer> root = fOutput.fMixer;
    fMessages.Observe(Ref<IObservable>(root.get()));
    auto types = [&] {
        QStringList result;
        for (const TMessageLog::TEntry& entry : fMessages.Entries())
            if (entry.Sender == root->GetObjectID())
                result << entry.Type;
        return result;
    };
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 3.0), path,
        Ref<IBassMixer>(NewObject<TBassSlaveMixer>(Instance(), root, Ref<IInterface>())));
    source->Start();
    fOutput.Play(Frame(0.2));
    // The source holds the only reference to the first view, which goes with the move.
    source->ChangeMixer(QStringLiteral("REGION2"),
        Ref<IBassMixer>(NewObject<TBassSlaveMixer>(Instance(), root, Ref<IInterface>())));
    fOutput.Play(Frame(0.2));
    Settle(Ref<IAudioSource>(source.get()));
    EXPECT_EQ(types(), QStringList({ "MIXER_ACTIVE" })) << "active while it plays";
    source->Stop();
    Settle(Ref<IAudioSource>(source.get()));
    EXPECT_EQ(types(), QStringList({ "MIXER_ACTIVE", "MIXER_INACTIVE" }));
}

TEST_F(BassFileAudioSourceTest, RefusedLocationsAndFilesRaiseTheirErrors)
{
    const QString empty = fDir.File(QStringLiteral("empty.wav"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString text = fDir.File(QStringLiteral("text.mp3"));
    {
        QFile file(text);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(4096, 'x'));
    }
    struct TCase {
        QString Location;
        QString Error;
    };
    for (const TCase& c :
        { TCase { QStringLiteral("ram:12"), QStringLiteral("Invalid file location type") },
            TCase { QStringLiteral("dbserver:4711"), QStringLiteral("Invalid file location type") },
            TCase { QString(), QStringLiteral("Invalid file location type") },
            TCase { fDir.File(QStringLiteral("missing.wav")),
                QStringLiteral("can't open the file (BASS error 2)") },
            TCase { empty, QStringLiteral("unsupported file format (BASS error 41)") },
            TCase { text, QStringLiteral("unsupported file format (BASS error 41)") } }) {
        SCOPED_TRACE(c.Location.toStdString());
        try {
            NewSource(NewItem(c.Location, 1.0), c.Location);
            ADD_FAILURE() << "no exception";
        } catch (const EBassAudio& e) {
            EXPECT_EQ(e.Message(), c.Error);
        }
    }
}

TEST_F(BassFileAudioSourceTest, ATruncatedFilePlaysWhatItHasAndEnds)
{
    const QString path = MakeFile(QStringLiteral("wav"), 2.0);
    const std::vector<float> file = Reference(path, 0, 0);
    QFile(path).resize(44 + 8 * Frame(0.5)); // the header and half a second
    Ref<TBassURLFileAudioSource> source = NewSource(NewItem(path, 2.0), path);
    source->Start();
    fOutput.Play(Frame(0.5));
    ExpectFrames(fOutput.Sounding(), 0, file, 0, Frame(0.5), 0.0f);
    // The end is delivered by a pull once the read-ahead has met it.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        fOutput.PlayDevice(512);
        return fMessages.CountOf("AUDIOSOURCE_EOF") == 1;
    }));
    EXPECT_FALSE(source->GetIsPlaying());
}

TEST_F(BassFileAudioSourceTest, FileDataPlaysLikeTheFileAndReportsAChangeOnce)
{
    const QString path = MakeFile(QStringLiteral("flac"), 2.0);
    const std::vector<float> file = Reference(path, 0, 0);
    Ref<TMemoryFileData> data(NewObject<TMemoryFileData>(Instance()));
    {
        QFile input(path);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        data->Append(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
    }
    Ref<TBassFileDataAudioSource> source(NewObject<TBassFileDataAudioSource>(Instance(),
        NewItem(path, 2.0), QStringLiteral("TEST"), fOutput.fMixer, Ref<IFileData>(data.get())));
    fMessages.Observe(Ref<IAudioSource>(source.get()));
    source->Start();
    fOutput.Play(Frame(1.0));
    ExpectFrames(fOutput.Sounding(), 0, file, 0, Frame(1.0), 0.0f);
    Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
    for (int i = 0; i < 2; ++i)
        dispatcher->PostMessage(source->GetMessageHandle(),
            NewMessage(data->GetObjectID(), QStringLiteral("FILEDATA_FILECHANGE")));
    EXPECT_TRUE(
        testsupport::WaitFor([&] { return fMessages.CountOf("AUDIOSOURCE_CONTENTCHANGE") >= 1; }));
    Settle(source);
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_CONTENTCHANGE"), 1);
}

TEST_F(BassFileAudioSourceTest, AGrowingFileIsNoticedWithinASecond)
{
    fInstance.fOptions.Include(goHandleGrowingFiles);
    const QString path = MakeFile(QStringLiteral("wav"), 1.0);
    Ref<IPlaylistItem> item = NewItem(path, 0.5);
    Ref<TBassURLFileAudioSource> source = NewSource(item, path);
    source->Start();
    fOutput.Play(Frame(0.8));
    EXPECT_FALSE(source->IsGrowing());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("x", 1);
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(testsupport::WaitFor([&] { return source->IsGrowing(); }, std::chrono::seconds(5)));
    // Checked once a second: noticed at the next check, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_TRUE(testsupport::WaitFor([&] { return item->GetDuration() >= 0.8; }));
    EXPECT_GE(item->GetDuration(), source->GetPosition());
}

} // namespace

TEST_F(BassFileAudioSourceTest, AStartNotBeforeATimeComesAtTheFrameOfThatTime)
{
    // On the manual engine clock (frame f at origin + f / rate): B is tied to the end of A
    // (1 s, from the second step) and not before a time, or to the time alone. It enters at the
    // frame of the time when that comes after A's end, else with the frame after A's; the output is
    // silent in between.
    struct TCase {
        const char* Name;
        bool Leader;
        double NotBefore;
        double Expected;
    };
    const QString pathA = MakeFile(QStringLiteral("wav"), 1.0);
    const QString pathB = MakeFile(QStringLiteral("wav"), 1.0);
    for (const TCase c : { TCase { "after the end", true, 1.2345, 1.2345 },
             TCase { "before the end", true, 0.5, 1.0 },
             TCase { "on the clock", false, 0.7777, 0.7777 } }) {
        SCOPED_TRACE(c.Name);
        TManualEngineClock clock(kFileRate, std::floor(Now()) + 0.5);
        TManualOutput output(Instance(), kFileRate, 2);
        Ref<TBassURLFileAudioSource> a = NewSource(NewItem(pathA, 1.0), pathA, output.fMixer);
        Ref<TBassURLFileAudioSource> b = NewSource(NewItem(pathB, 1.0), pathB, output.fMixer);
        // One step first: the mixer places its clock in time from its pulls. A enters with
        // the frame after it.
        const std::int64_t step = kFileRate / 100;
        clock.Advance(step);
        output.PlayDevice(step);
        a->Start();
        fInstance.fNow = clock.Now();
        ASSERT_TRUE(b->ScheduleStart(output.fMixer->GetChannel(), c.Leader ? a->GetChannel() : 0,
            c.Leader ? std::int64_t(1) << 60 : -1, clock.TimeOfFrame(Frame(c.NotBefore))));
        ASSERT_TRUE(testsupport::ReadAheadFilled(2));
        for (int n = 0; n < 150; ++n) {
            clock.Advance(step);
            output.PlayDevice(step);
        }
        const std::int64_t expected = c.Expected == 1.0 ? step + Frame(1.0) : Frame(c.Expected);
        EXPECT_EQ(audiolib::MixerChannelGetStartedTime(b->GetChannel()), expected * 8)
            << "pending " << audiolib::MixerChannelGetScheduledStart(b->GetChannel()) << ", A at "
            << audiolib::MixerChannelGetPosition(a->GetChannel()) << " in mixer "
            << audiolib::MixerChannelGetMixer(a->GetChannel()) << ", A playing "
            << a->GetIsPlaying() << ", B armed " << b->GetScheduledStart();
        const std::vector<float>& out = output.Output;
        EXPECT_NE(out[std::size_t(expected * 2)], 0.0f) << "B sounds from its frame";
        if (c.Expected > 1.0) {
            EXPECT_EQ(out[std::size_t(expected * 2 - 2)], 0.0f) << "silent before it";
            EXPECT_NE(out[std::size_t((step + Frame(1.0)) * 2 - 2)], 0.0f) << "A up to its end";
        }
        b->ReleasePlayback();
        a->ReleasePlayback();
    }
}

TEST_F(BassFileAudioSourceTest, AnArmedStartThatPlayedToTheEndReportsItsEndWhenTakenOver)
{
    // A short item armed to enter at another's position, played to its end before anyone
    // took the start over (automation that reacts late): its end went by while it was not
    // playing, so the start that takes it over reports it.
    const QString longPath = MakeFile(QStringLiteral("wav"), 4.0);
    const QString shortPath = MakeFile(QStringLiteral("wav"), 0.3);
    Ref<TBassURLFileAudioSource> leader = NewSource(NewItem(longPath, 4.0), longPath);
    Ref<TBassURLFileAudioSource> next = NewSource(NewItem(shortPath, 0.3), shortPath);
    leader->Start();
    fOutput.Play(Frame(0.1));
    ASSERT_TRUE(next->ScheduleStart(fOutput.fMixer->GetChannel(), leader->GetChannel(),
        audiolib::Seconds2Bytes(leader->GetChannel(), 0.3)));
    // It enters at 0.3 s and plays to its end (a loaded machine's reader may hold it up).
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fOutput.PlayDevice(Frame(0.05));
            return audiolib::GetActivity(next->GetChannel()) == audiolib::TActivity::Stopped;
        },
        std::chrono::seconds(20)));
    Settle(next);
    const int ends = fMessages.CountOf("AUDIOSOURCE_EOF");
    ASSERT_FALSE(next->GetIsPlaying());
    next->Start();
    Settle(next);
    EXPECT_EQ(fMessages.CountOf("AUDIOSOURCE_EOF"), ends + 1);
    EXPECT_FALSE(next->GetIsPlaying());
    EXPECT_TRUE(leader->GetIsPlaying());
}

TEST_F(BassFileAudioSourceTest, WithPitchingTheItemsTempoPlaysTheFileFaster)
{
    fInstance.fModule->fOptions.Include(boPitching);
    const QString path = MakeFile(QStringLiteral("wav"), 4.0);
    Ref<IPlaylistItem> item = NewItem(path, 4.0, { { ptCueIn, 1.0 } });
    item->SetTempo(25);
    Ref<TBassURLFileAudioSource> source = NewSource(item, path);
    float tempo = 0;
    ASSERT_TRUE(audiolib::GetAttribute(source->GetChannel(), audiolib::TAttribute::Tempo, tempo));
    EXPECT_FLOAT_EQ(tempo, 25.0f);
    source->Reset();
    // The position stays on the file's timeline.
    EXPECT_DOUBLE_EQ(source->GetPosition(), 1.0);
    source->Start();
    // 0.8 s heard are a second of the file; to the end, its three seconds are 2.4 s.
    fOutput.Play(kFileRate * 8 / 10);
    EXPECT_NEAR(source->GetPosition(), 2.0, 0.02);
    fOutput.Play(kFileRate * 10);
    const double heard = static_cast<double>(fOutput.Sounding().size()) / 2 / kFileRate;
    EXPECT_NEAR(heard, 2.4, 0.02);
    source->Stop();
    // A surround file is not wrapped: tempo and pitch have no effect.
    const QString surround = fDir.File(QStringLiteral("surround.wav"));
    ASSERT_TRUE(RunFFmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=f=440:d=1"), QStringLiteral("-ac"), QStringLiteral("6"), surround }));
    Ref<TBassURLFileAudioSource> six = NewSource(NewItem(surround, 1.0), surround);
    EXPECT_FALSE(audiolib::GetAttribute(six->GetChannel(), audiolib::TAttribute::Tempo, tempo));
}
