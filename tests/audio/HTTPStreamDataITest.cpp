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
#include "support/QueueBarrier.h"

#include "audio/BassAudioModule.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassStreamAudioSource.h"

#include "playlist/InfiniteStreamPlaylistItem.h"

#include "audio/AudioSourceIntf.h"

#include "platform/audiolib/Clock.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }
    // The audio module with its "NOAUDIO" device on the layer's clock iClock.
    void StartModule(std::shared_ptr<audiolib::TClock> iClock)
    {
        audiolib::SetClock(std::move(iClock));
        UseTestCards({});
        fInstance.fConfigParts = NoInstanceConfigParts;
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->InitializeClasses();
        fModule->Initialize();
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

} // namespace
