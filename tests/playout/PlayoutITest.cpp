// A playlist plays on air in automation: an instance with the audio module and the
// playout module loads a native playlist (.qvp) of five tone files (MP3, FLAC, Ogg, WAV,
// M4A) with cue-in, fade-out and start-next points, switches automation on and plays it
// through the native device on a null sink of the test's own, on the PulseAudio server
// the test fixtures start. A recording of the sink's monitor shows each tone entering
// where the cue data says, the fades, no gap; the item log and the system log name every
// item in order.

#include "ToneAnalysis.h"

#include "playout/PlayoutEngine.h"
#include "playout/PlayoutModule.h"

#include "app/InstanceFixture.h"

#include "app/LogInterfaceIntf.h"
#include "audio/AudioRoutingServices.h"
#include "audio/BassAudioModule.h"
#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "support/PulseNullSink.h"

#include "core/AudioRoutingIntf.h"
#include "core/ConfigObject.h"
#include "core/LoggerIntf.h"
#include "core/ModuleListIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

using instancetest::TInstanceFixture;
using namespace tonetest;

namespace {

// Each track: the file, cue-in, the fade from Fade Out to Fade End, Start Next.
constexpr double kFileSeconds = 3.5;
constexpr double kCueIn = 0.5;
constexpr double kStartNext = 2.0;
constexpr double kFadeOut = 2.0;
constexpr double kFadeEnd = 2.6;
constexpr int kTracks = 5;
const char* const kExtensions[kTracks] = { "mp3", "flac", "ogg", "wav", "m4a" };

// An item-log output that writes one line per start into a file.
class TLineLogOutput : public TConfigObject, public virtual ILogInterface {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TLineLogOutput, TConfigObject>("TLineLogOutput", Attributes());
        return sInfo;
    }
    TLineLogOutput(const Ref<IInstanceData>& iInstance, QString iPath)
        : TConfigObject(iInstance)
        , fPath(std::move(iPath))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ILogInterface>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    TLoggingScopeOptions GetScope() override { return {}; }
    void SetScope(TLoggingScopeOptions) override { }
    TPlaylistItemTypes GetIncludeItemTypes() override { return {}; }
    void SetIncludeItemTypes(TPlaylistItemTypes) override { }
    TSetOfByte GetRegions() override { return {}; }
    void SetRegions(const TSetOfByte&) override { }
    TLogInterfaceOptions GetOptions() override { return {}; }
    void SetOptions(TLogInterfaceOptions) override { }
    void Log(const TLoggingEvent& iEvent) override
    {
        if (iEvent.Scope != lsoOnStart || !iEvent.Item)
            return;
        QFile file(fPath);
        if (file.open(QIODevice::Append))
            file.write((iEvent.Item->GetTitle() + QStringLiteral("\r\n")).toUtf8());
    }

private:
    QString fPath;
};

class PlayoutITest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "PULSE_SERVER is not set: the PulseAudio fixture did not start";
            GTEST_SKIP() << "PULSE_SERVER is not set (run through scripts/run-tests.sh)";
        }
        TInstanceFixture::SetUp();
        ASSERT_TRUE(fSink.Loaded());
        audiolib::SetDeviceBackends(audiolib::TDeviceManager::SystemBackends());
        audiolib::TDeviceInfo info;
        for (int n = 1; fOutput < 0 && audiolib::GetDeviceInfo(n, info); ++n)
            if (info.Driver == QLatin1String("PulseAudio") && info.Id == fSink.fName)
                fOutput = n;
        ASSERT_GT(fOutput, 0) << "the sink is a native output";

        for (int t = 0; t < kTracks; ++t) {
            const QString path = fDir.File(QStringLiteral("tone%1.%2").arg(t).arg(kExtensions[t]));
            ASSERT_EQ(MakeToneFile(path, ToneFrequency(t), kFileSeconds), QString());
            fFiles << path;
        }
        WriteConfig(QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
        WriteConfig(QStringLiteral("bass"),
            { QStringLiteral("[Device %1]").arg(fOutput),
                QStringLiteral("Samplerate=%1").arg(kRate) });
        WriteConfig(QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:%1").arg(fOutput) });

        InstallAudioRoutingServices(fServices);
        InstallFileManagerService(fServices);
        InstallItemAudioCreators();
        CreateInstance({ &TBassAudioModule::ClassInfo(), &TPlayoutModule::ClassInfo() }, rmPlayout);
        fInstance->Initialize();
        RegisterPlaylistItemClasses(fInstance->GetFactory());
        RegisterPlaylistStorageClasses(*fInstance->GetFactory());
        fModule
            = Supports<IPlayoutModule>(fInstance->GetModules()->Find(IPlayoutModule::IID, true));
        ASSERT_TRUE(fModule);
        fItemLog = fDir.File(QStringLiteral("items.log"));
        fInstance->GetLogger()->GetLogInterfaces()->Add(Ref<IInterface>(static_cast<ILogInterface*>(
            NewObject<TLineLogOutput>(Ref<IInstanceData>(fInstance.get()), fItemLog))));
    }
    void TearDown() override
    {
        if (fModule)
            fModule->FinalizePlayout();
        fModule = nullptr;
        TInstanceFixture::TearDown();
        audiolib::SetDeviceBackends({});
    }

    // The native playlist of the five tracks, written by the playlist's own exporter.
    QString WritePlaylist()
    {
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        for (int t = 0; t < kTracks; ++t) {
            Ref<TFilePlaylistItem> file(
                NewObject<TFilePlaylistItem>(Ref<IInstanceData>(fInstance.get())));
            TUpdateScope update(file.get());
            file->SetFilename(fFiles[t]);
            file->SetTitle(QStringLiteral("Tone %1").arg(t + 1));
            file->SetDuration(kFileSeconds);
            file->SetCuePosition(ptCueIn, kCueIn);
            file->SetCuePosition(ptStartNext, kStartNext);
            file->SetCuePosition(ptFadeOut, kFadeOut);
            file->SetCuePosition(ptFadeEnd, kFadeEnd);
            update.End();
            playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
        }
        const QString path = fDir.File(QStringLiteral("tones.qvp"));
        playlist->SaveToFileWithFilter(path, QString());
        return path;
    }

    testsupport::TPulseNullSink fSink { QStringLiteral("quorvane_playout"), kRate };
    int fOutput = -1;
    QStringList fFiles;
    QString fItemLog;
    Ref<IPlayoutModule> fModule;
};

} // namespace

TEST_F(PlayoutITest, APlaylistPlaysOnAirInAutomation)
{
    const QString playlistFile = WritePlaylist();
    fModule->InitializePlayout();
    Ref<IPlayoutEngine> engine = fModule->GetEngine();
    ASSERT_EQ(engine->GetPlaybackControlCount(), 1);
    Ref<IPlaybackControl> control = engine->GetPlaybackControl(0);
    control->ContentLoadFile(playlistFile, {});
    ASSERT_EQ(control->GetCount(), kTracks);

    const QString recorded = fDir.File(QStringLiteral("recorded.raw"));
    QProcess parec;
    parec.setStandardOutputFile(recorded);
    parec.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
            QStringLiteral("--format=float32le"), QStringLiteral("--rate=%1").arg(kRate),
            QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
    ASSERT_TRUE(parec.waitForStarted(5000));
    ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(recorded).size() > 0; }));

    control->SetAutomation(true);
    control->AutomationPlay();
    const bool done = testsupport::WaitFor(
        [&] {
            for (int i = 0; i < kTracks; ++i)
                if (control->GetMetadata(i)->GetState() != pisPlayed)
                    return false;
            return true;
        },
        std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    parec.terminate();
    parec.waitForFinished(5000);
    ASSERT_TRUE(done) << "every item played";
    EXPECT_EQ(LogOf(lcWarning).count(QStringLiteral("Playlist 0 ran empty.")), 1);

    const QByteArray bytes = testsupport::ReadFileBytes(recorded);
    std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / 4);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 4);

    // Each tone enters one Start Next after the one before it.
    const double amplitude = kToneAmplitude;
    std::vector<std::vector<double>> levels;
    std::vector<std::int64_t> onsets;
    for (int t = 0; t < kTracks; ++t) {
        levels.push_back(ToneLevel(samples, ToneFrequency(t)));
        onsets.push_back(ToneOnset(levels.back(), amplitude));
        ASSERT_GE(onsets.back(), 0) << "tone " << t + 1 << " was heard";
    }
    // The next item's start is placed on the mixer's clock at the frame where the item
    // before reaches Start Next: it enters within 1 ms of it, early or late.
    const std::int64_t step = std::llround((kStartNext - kCueIn) * kRate);
    for (int t = 1; t < kTracks; ++t) {
        SCOPED_TRACE(t + 1);
        const std::int64_t late = onsets[t] - onsets[t - 1] - step;
        std::printf("tone %d entered %.1f ms after its cue point\n", t + 1, 1000.0 * late / kRate);
        EXPECT_GE(late, -kRate / 1000);
        EXPECT_LE(late, kRate / 1000);
    }
    // The fades: each tone is at full level before its Fade Out point, below half a
    // quarter of the way after the middle of the fade, and gone at its Fade End.
    const std::int64_t fadeStart = std::llround((kFadeOut - kCueIn) * kRate);
    const std::int64_t fadeEnd = std::llround((kFadeEnd - kCueIn) * kRate);
    for (int t = 0; t + 1 < kTracks; ++t) {
        SCOPED_TRACE(t + 1);
        const std::vector<double>& level = levels[t];
        auto at = [&](std::int64_t iFrame) {
            return level[static_cast<std::size_t>(onsets[t] + iFrame)];
        };
        EXPECT_NEAR(at(fadeStart - Window(kRate)), amplitude, amplitude * 0.05);
        EXPECT_LT(at((fadeStart + fadeEnd) / 2 + Window(kRate)), amplitude * 0.75);
        EXPECT_LT(at(fadeEnd + Window(kRate)), amplitude * 0.05);
    }
    // No gap: some tone sounds at every moment from the first onset to the last tone's
    // fade.
    const std::int64_t last = onsets[kTracks - 1] + fadeStart;
    std::int64_t gapFrames = 0;
    for (std::int64_t n = onsets[0] + Window(kRate); n < last; ++n) {
        double sum = 0;
        for (int t = 0; t < kTracks; ++t)
            sum += levels[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)];
        gapFrames += sum < amplitude * 0.5;
    }
    EXPECT_EQ(gapFrames, 0) << "frames without a tone";

    // The item log and the system log name every item, in order.
    QStringList expected;
    for (int t = 0; t < kTracks; ++t)
        expected << QStringLiteral("Tone %1").arg(t + 1);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return QString::fromUtf8(testsupport::ReadFileBytes(fItemLog))
                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
            == expected;
    })) << testsupport::ReadFileBytes(fItemLog).toStdString();
    QStringList started;
    for (const QString& line : LogOf(lcPlaylist))
        if (line.startsWith(QStringLiteral("Start: ")))
            started << line;
    ASSERT_EQ(started.size(), kTracks);
    for (int t = 0; t < kTracks; ++t)
        EXPECT_EQ(started[t], QStringLiteral("Start: ") + fFiles[t]);
}
