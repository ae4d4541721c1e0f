// Internet stream data against a real Icecast server on loopback, fed by ffmpeg with a
// 1 kHz sine at -6 dBFS (tests/fixtures/server-icecast.sh; every test starts a server of
// its own, so that one may stop it): one download per address shared by its sources,
// the stream titles set through the server's admin metadata call reaching the dynamic
// title and the item log once each, and a stopped server: "Connection lost", the end of
// the source after its 10 s time-out on the manual clock, and the reconnection once the
// server is back, with no secret of the address in the log.

#include "DeviceTestInstance.h"
#include "IcecastTestServer.h"
#include "SourceTestSupport.h"
#include "TestAudioModule.h"
#include "support/QueueBarrier.h"

#include "audio/BassAudioModule.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassStreamAudioSource.h"

#include "playlist/InfiniteStreamPlaylistItem.h"

#include "audio/intf/AudioSourceIntf.h"

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/IcyServer.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

using namespace devicetest;
using sourcetest::TMessageLog;
using sourcetest::TRecordingLogger;
using testsupport::WaitFor;

using icecasttest::TIcecastServer;

class TStreamTestInstance : public TDeviceTestInstance {
public:
    TStreamTestInstance()
        : fLogger(NewObject<TRecordingLogger>(Instance()))
    {
    }
    Ref<ILogger> GetLogger() override { return Ref<ILogger>(fLogger.get()); }
    // The system log's texts that contain iPart.
    QStringList LogLines(const QString& iPart)
    {
        QStringList lines;
        for (const auto& entry : fLog.Entries())
            if (entry.Message.contains(iPart))
                lines << entry.Message;
        return lines;
    }

    Ref<TRecordingLogger> fLogger;
};

class HTTPStreamDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fServer.Start())
            GTEST_SKIP() << "no Icecast server: " << fServer.Error.toStdString();
    }
    ~HTTPStreamDataTest() override
    {
        fPump = false;
        if (fPumpThread.joinable())
            fPumpThread.join();
        fSources.clear();
        StopAudioModule(fInstance, fModule);
    }
    // The audio module with its "NOAUDIO" device on the layer's clock iClock.
    void StartModule(std::shared_ptr<audiolib::TClock> iClock)
    {
        audiolib::SetClock(std::move(iClock));
        UseTestCards({});
        fInstance.fConfigParts = NoInstanceConfigParts;
        fInstance.CreateServices();
        fModule = StartAudioModule(fInstance);
    }
    Ref<TBassStreamAudioSource> NewSource(const QString& iURL, std::int32_t iTimeout = 10)
    {
        Ref<IAudioSource> source
            = fModule->GetNoPlaybackDevice()->BuildNetworkStreamSource(fItem, iURL, 0, 0, iTimeout);
        Ref<TBassStreamAudioSource> result(dynamic_cast<TBassStreamAudioSource*>(source.get()));
        fSources.push_back(result);
        return result;
    }
    static float Peak(const Ref<TBassStreamAudioSource>& iSource)
    {
        float peak = 0;
        for (const float level : iSource->GetLevels())
            peak = std::max(peak, level);
        return peak;
    }
    // Moves the manual clock on in real time, so that the "NOAUDIO" device plays.
    void Pump(const std::shared_ptr<audiolib::TManualClock>& iClock, bool iOn)
    {
        if (!iOn) {
            fPump = false;
            if (fPumpThread.joinable())
                fPumpThread.join();
            return;
        }
        fPump = true;
        fPumpThread = std::thread([this, iClock] {
            while (fPump) {
                iClock->AdvanceMilliseconds(10);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }

    TIcecastServer fServer;
    TStreamTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
    Ref<IPlaylistItem> fItem { static_cast<IPlaylistItem*>(
        NewObject<TInfiniteStreamPlaylistItem>(&fInstance)) };
    std::vector<Ref<TBassStreamAudioSource>> fSources;
    std::atomic<bool> fPump { false };
    std::thread fPumpThread;
};

TEST_F(HTTPStreamDataTest, OneDownloadPerAddressAndEachTitleOnce)
{
    StartModule(std::make_shared<audiolib::TRealClock>());
    Ref<TBassStreamAudioSource> first = NewSource(fServer.URL());
    Ref<TBassStreamAudioSource> second = NewSource(fServer.URL());
    Ref<TBassStreamAudioSource> other = NewSource(fServer.URL({}, QStringLiteral("other=1")));
    EXPECT_EQ(first->GetStreamData().get(), second->GetStreamData().get());
    EXPECT_NE(first->GetStreamData().get(), other->GetStreamData().get());
    EXPECT_EQ(TBassHTTPStreamData::RegistryCount(), 2);
    auto* shared = dynamic_cast<TBassHTTPStreamData*>(first->GetStreamData().get());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->GetClientStreamCount(), 2);
    EXPECT_EQ(first->GetCapabilities(), TAudioSourceCapabilities { ascDynamicTitle });

    first->SetOptions({ asoLogging });
    first->Start();
    // The sine arrives at its level (through MP3, within a few per cent).
    EXPECT_TRUE(WaitFor([&] { return Peak(first) > 0.45f; }, std::chrono::seconds(20)));
    EXPECT_NEAR(Peak(first), 0.501f, 0.03f);

    for (const QString& title : { QStringLiteral("Artist - Title"),
             QStringLiteral("Artist - Title"), QStringLiteral("Second - Song") }) {
        ASSERT_TRUE(fServer.SetTitle(title));
        // The titles come in the stream's order: once the next one has arrived at both
        // sources, a repeat before it has arrived too.
        EXPECT_TRUE(WaitFor(
            [&] {
                return first->GetDynamicTitle() == title && second->GetDynamicTitle() == title
                    && fInstance.fLogger->CurrentTitles().value(
                           fInstance.fLogger->CurrentTitles().size() - 1)
                    == title;
            },
            std::chrono::seconds(20)))
            << title.toStdString() << " / " << first->GetDynamicTitle().toStdString() << " / "
            << second->GetDynamicTitle().toStdString() << " / "
            << fInstance.fLogger->CurrentTitles().join(u'|').toStdString();
    }
    EXPECT_EQ(fInstance.fLogger->CurrentTitles(),
        (QStringList { QStringLiteral("Artist - Title"), QStringLiteral("Second - Song") }))
        << "each new title once, only by the source that plays and logs";

    first = nullptr;
    second = nullptr;
    other = nullptr;
    fSources.clear();
    EXPECT_EQ(TBassHTTPStreamData::RegistryCount(), 0) << "the downloads end with their users";
}

TEST_F(HTTPStreamDataTest, LookupsRacingTheLastReleaseGetALivingObject)
{
    StartModule(std::make_shared<audiolib::TRealClock>());
    const QString url = fServer.URL();
    std::atomic<int> dead { 0 };
    std::atomic<int> lookups { 0 };
    std::barrier start(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < 6; ++i) {
                // Each thread drops its reference at once, so that lookups meet objects
                // whose last reference is going.
                Ref<TBassHTTPStreamData> data = TBassHTTPStreamData::Get(&fInstance, url);
                ++lookups;
                if (data->GetURL() != url || data->GetClientStreamCount() != 0)
                    ++dead;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(lookups.load(), 24);
    EXPECT_EQ(dead.load(), 0);
    EXPECT_EQ(TBassHTTPStreamData::RegistryCount(), 0);
}

TEST_F(HTTPStreamDataTest, AStoppedServerEndsTheSourceAfterItsTimeoutAndComesBack)
{
    auto clock = std::make_shared<audiolib::TManualClock>();
    StartModule(clock);
    Pump(clock, true);
    const QString url
        = fServer.URL(QStringLiteral("listener:hunter2"), QStringLiteral("token=t0ps3cret"));
    Ref<TBassStreamAudioSource> source = NewSource(url, 10);
    Ref<IBassStreamData> data = source->GetStreamData();
    TMessageLog sourceMessages(fInstance.GetMessageDispatcher());
    sourceMessages.Observe(Ref<IAudioSource>(source.get()));
    TMessageLog dataMessages(fInstance.GetMessageDispatcher());
    dataMessages.Observe(Ref<IObservable>(data.get()));
    source->Start();
    ASSERT_TRUE(WaitFor([&] { return Peak(source) > 0.45f; }, std::chrono::seconds(20)));

    const int port = fServer.Port;
    fServer.Stop();
    ASSERT_TRUE(dataMessages.WaitFor(QStringLiteral("STREAMDATA_CONNECTIONLOST")));
    // From here on the clock moves only by hand.
    Pump(clock, false);
    ASSERT_TRUE(WaitFor([&] { return !fInstance.LogLines(QStringLiteral("lost")).isEmpty(); },
        std::chrono::seconds(10)));
    const QString safeURL = QStringLiteral("http://127.0.0.1:%1/sine.mp3").arg(port);
    EXPECT_EQ(fInstance.LogLines(QStringLiteral("lost")),
        QStringList { QStringLiteral("Stream connection to %1 lost").arg(safeURL) });
    EXPECT_TRUE(source->GetIsPlaying()) << "silence, until the time-out";
    // "Connection lost", then the reason of the last attempt that failed.
    EXPECT_NE(data->GetDynamicTitle(), QString());

    // The reports of the attempts that failed, in milliseconds without connection.
    auto reportAtLeast = [&](qint64 iMs) {
        return WaitFor(
            [&] {
                for (const TMessageLog::TEntry& entry : dataMessages.Entries())
                    if (entry.Type == QLatin1String("STREAMDATA_CONNECTIONLOST")
                        && entry.Data.value(0).toLongLong() >= iMs)
                        return true;
                return false;
            },
            std::chrono::seconds(20));
    };
    // The time without connection so far, once the clock stands still: the value that
    // two attempts in a row report.
    auto reports = [&] {
        std::vector<qint64> values;
        for (const TMessageLog::TEntry& entry : dataMessages.Entries())
            if (entry.Type == QLatin1String("STREAMDATA_CONNECTIONLOST"))
                values.push_back(entry.Data.value(0).toLongLong());
        return values;
    };
    const std::size_t before = reports().size();
    ASSERT_TRUE(WaitFor([&] { return reports().size() >= before + 2; }, std::chrono::seconds(20)));
    const qint64 gone = reports().back();
    ASSERT_LT(gone, 9000);
    clock->AdvanceMilliseconds(9500 - gone);
    ASSERT_TRUE(reportAtLeast(9500));
    // The source hears of the report through its own queue: once that is passed, an end
    // would be in.
    EXPECT_TRUE(testsupport::PassQueues(fInstance.GetMessageDispatcher(),
        { Ref<IInterface>(data.get()), Ref<IInterface>(source.get()) }));
    EXPECT_EQ(sourceMessages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")), 0);
    EXPECT_TRUE(source->GetIsPlaying());
    clock->AdvanceMilliseconds(600);
    ASSERT_TRUE(reportAtLeast(10000));
    EXPECT_TRUE(sourceMessages.WaitFor(QStringLiteral("AUDIOSOURCE_EOF")));
    EXPECT_FALSE(source->GetIsPlaying());

    ASSERT_TRUE(fServer.Start(port)) << fServer.Error.toStdString();
    Pump(clock, true);
    EXPECT_TRUE(
        WaitFor([&] { return !fInstance.LogLines(QStringLiteral("Reconnected")).isEmpty(); },
            std::chrono::seconds(30)));
    const QStringList reconnected = fInstance.LogLines(QStringLiteral("Reconnected"));
    ASSERT_EQ(reconnected.size(), 1);
    EXPECT_TRUE(reconnected[0].startsWith(QStringLiteral("Reconnected to %1 after ").arg(safeURL)))
        << reconnected[0].toStdString();
    EXPECT_FALSE(fInstance.LogLines(QStringLiteral("Unable to reconnect to ") + safeURL).isEmpty());
    EXPECT_NE(data->GetDynamicTitle(), QStringLiteral("Connection lost"));
    EXPECT_TRUE(fInstance.LogLines(QStringLiteral("hunter2")).isEmpty());
    EXPECT_TRUE(fInstance.LogLines(QStringLiteral("t0ps3cret")).isEmpty());
    EXPECT_EQ(data->GetDescription(), safeURL);

    // Started again, it plays the stream again.
    source->Start();
    EXPECT_TRUE(WaitFor([&] { return Peak(source) > 0.45f; }, std::chrono::seconds(20)));
}

// The audio of every pull of a mixer: how many frames and each pull's lowest peak.
struct TMixWatch {
    std::atomic<std::int64_t> Frames { 0 };
    std::atomic<float> LowestPeak { 1.0f };
};
void WatchMix(
    audiolib::THandle, audiolib::THandle, float* iSamples, std::uint32_t iCount, void* iUser)
{
    auto* watch = static_cast<TMixWatch*>(iUser);
    float peak = 0;
    for (std::uint32_t i = 0; i < iCount; ++i)
        peak = std::max(peak, std::abs(iSamples[i]));
    if (iCount > 0 && peak < watch->LowestPeak.load())
        watch->LowestPeak.store(peak);
    watch->Frames.fetch_add(iCount / 2);
}

// Internet stream data whose server stops sending for a while: no Icecast server, a
// loopback one that stalls on its open connection.
class StalledHTTPStreamTest : public HTTPStreamDataTest {
protected:
    void SetUp() override { }
};

// A stream whose server sends nothing for 30 s of the mix (10 s of wall time, below the
// read time-out) plays beside a tone in the "NOAUDIO" mixer, which the encoder's mix and
// every stream download run on: the mix follows the clock all along, the tone has no
// gap, and the stall and the recovery are logged once each.
TEST_F(StalledHTTPStreamTest, AStalledStreamGoesSilentAloneAndTheMixPlaysOn)
{
    QTemporaryDir dir;
    const QString mp3 = dir.filePath(QStringLiteral("silence.mp3"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
            QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("anullsrc=r=44100:cl=stereo"), QStringLiteral("-t"),
            QStringLiteral("20"), QStringLiteral("-b:a"), QStringLiteral("128k"), mp3 });
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().toStdString();
    QFile file(mp3);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // About 3 s of the 20 s, then 10 s of nothing on the open connection, then the rest.
    audiolibtest::TIcyServer server(data, data.size() * 3 / 20, 10000, true);

    const auto clock = std::make_shared<audiolib::TManualClock>();
    StartModule(clock);
    auto* provider
        = dynamic_cast<TBassNoAudioMixerProvider*>(fModule->GetNoAudioMixerProvider().get());
    ASSERT_TRUE(provider);
    TMixWatch watch;
    const audiolib::THandle mix = provider->GetMixerChannel();
    const audiolib::THandle dsp = audiolib::AddDSP(mix, &WatchMix, &watch, 0);
    ASSERT_NE(dsp, 0u);
    Ref<TBassStreamAudioSource> tone = NewSource(QStringLiteral("sine:1000,-6"));
    tone->Start();
    NewSource(server.URL(), 0);

    const std::int64_t rate = fInstance.GetSystemSampleRate();
    const auto stalled = [&] { return !fInstance.LogLines(QStringLiteral(" stalled")).isEmpty(); };
    const auto resumed
        = [&] { return !fInstance.LogLines(QStringLiteral("plays again")).isEmpty(); };
    // 100 ms of the clock at a time, each mixed before the next: until 30 s after the
    // stall was logged and the stream plays again.
    std::int64_t step = 0;
    std::int64_t stallLoggedAt = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(resumed() && stallLoggedAt >= 0 && step - stallLoggedAt >= 300)) {
        clock->AdvanceMilliseconds(100);
        ++step;
        ASSERT_TRUE(WaitFor(
            [&] { return watch.Frames.load() >= (step - 1) * rate / 10; }, std::chrono::seconds(5)))
            << "the mix stopped at " << step * 100 << " ms of the clock";
        if (stallLoggedAt < 0 && stalled())
            stallLoggedAt = step;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no recovery within 60 s";
    }
    audiolib::RemoveDSP(mix, dsp);
    EXPECT_GT(watch.LowestPeak.load(), 0.4f) << "the tone in every pull";
    EXPECT_EQ(fInstance.LogLines(QStringLiteral(" stalled")).size(), 1);
    EXPECT_EQ(fInstance.LogLines(QStringLiteral("plays again")).size(), 1);
    EXPECT_TRUE(fInstance.LogLines(QStringLiteral("lost")).isEmpty());
}

} // namespace
