// A next item whose server stalls never silences the air: an address on a loopback HTTP
// server that holds its answer back is next in automation while a local file plays on a
// manual-clock output. The item on air plays to its end, the items after the stalled one
// are prebuffered meanwhile, the playback control stays free, the start of the one after
// the stalled item is armed at the end of the one on air, and when its turn comes the
// stalled item is skipped with a warning: the one after it takes over without a gap.
//
// The files hold constant levels (A 0.25, the stalled one 0.75, B 0.5), so that the frame
// where each sounds is read off the output exactly.

#include "PlaybackControlTestSupport.h"

#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaybackPrebuffer.h"

#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "support/LoopbackServer.h"
#include "support/ReadAheadFill.h"

#include "core/UpdateScope.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <future>
#include <optional>

using playbacktest::TPlaybackTestInstance;
using playertest::TManualFileDevice;

namespace stalltest {

constexpr double kSeconds = 1.0;
constexpr float kLevelA = 0.25f;
constexpr float kLevelStalled = 0.75f;
constexpr float kLevelB = 0.5f;
// Longer than anything the test waits for: the server answers only when the test ends.
constexpr int kStallMs = 40000;

class TStallInstance : public TPlaybackTestInstance {
public:
    Ref<IFileManager> GetFileManager() override { return fFileManager; }
    Ref<TFileManager> fFileManager;
};

class StalledNextItemITest : public ::testing::Test {
protected:
    StalledNextItemITest()
    {
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fInstance.fFileManager = Ref<TFileManager>(NewObject<TFileManager>(&fInstance));
        fServed = fInstance.fDir.File(QStringLiteral("served"));
        QDir().mkpath(fServed);
        EXPECT_EQ(playbacktest::MakeLevelFile(
                      fInstance.fDir.File(QStringLiteral("a.wav")), kLevelA, kSeconds),
            QString());
        EXPECT_EQ(playbacktest::MakeLevelFile(
                      fServed + QStringLiteral("/s.wav"), kLevelStalled, kSeconds),
            QString());
        EXPECT_EQ(playbacktest::MakeLevelFile(
                      fInstance.fDir.File(QStringLiteral("b.wav")), kLevelB, kSeconds),
            QString());
        fServer.emplace(QStringLiteral("http-test-server.py"),
            QStringList { QStringLiteral("--files"), fServed });
    }
    ~StalledNextItemITest() override
    {
        // The stalled requests fail with the server, so that no open waits on.
        fServer.reset();
        if (fControl) {
            fControl->SetAutomation(false);
            fControl = nullptr;
        }
        if (fDevice)
            fInstance.fPlaybackDevices->Remove(
                Ref<IInterface>(static_cast<IAudioDevice*>(fDevice.get())));
        fDevice = nullptr;
        fInstance.fFileManager = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> Add(const QString& iFile, const QString& iTitle)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(iFile);
        file->SetTitle(iTitle);
        file->SetDuration(kSeconds);
        update.End();
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
        fControl->Add(Ref<IInterface>(item.get()));
        return item;
    }
    Ref<IPlaylistItem> AddStream(const QString& iURL, const QString& iTitle)
    {
        Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
        TUpdateScope update(stream.get());
        stream->SetURL(iURL);
        stream->SetTitle(iTitle);
        stream->SetDuration(kSeconds);
        update.End();
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(stream.get()));
        fControl->Add(Ref<IInterface>(item.get()));
        return item;
    }
    // Whether a thread other than the test's takes the control's lock within 100 ms.
    bool OtherThreadTakesTheLock()
    {
        return std::async(std::launch::async, [this] {
            if (!fControl->BeginUpdateWithTimeout(100))
                return false;
            fControl->EndUpdate();
            return true;
        }).get();
    }
    void StartOutput(bool iSinglePlayer)
    {
        MakeTwoPlayerControl(fInstance, iSinglePlayer, fDevice, fControl);
    }
    QString StalledURL() const
    {
        return QStringLiteral("http://127.0.0.1:%1/files/s.wav?stall=%2")
            .arg(fServer->Port())
            .arg(kStallMs);
    }
    TPlaylistItemState StateOf(const Ref<IPlaylistItem>& iItem)
    {
        return fControl->GetMetadataOfItem(iItem)->GetState();
    }
    bool Parked(const Ref<IPlaylistItem>& iItem)
    {
        TReadScope read(fControl.get());
        const Ref<IPlaybackControlItemMetadata> metadata
            = Supports<IPlaybackControlItemMetadata>(fControl->GetMetadataOfItem(iItem));
        return metadata && metadata->GetSourceControl();
    }
    Ref<IPlaylistItem> Armed()
    {
        TReadScope read(fControl.get());
        return fControl->Automation().GetArmedItem();
    }
    bool WaitUntil(const std::function<bool()>& iCondition)
    {
        return testsupport::WaitFor(iCondition, std::chrono::seconds(20));
    }
    // One block of 10 ms, its notifications delivered.
    void Step()
    {
        fDevice->fOutput.PlayDevice(playertest::kRate / 100);
        audiolib::TRegistry::Instance().DrainSyncs();
    }
    std::int64_t Frames() const
    {
        return static_cast<std::int64_t>(fDevice->fOutput.Output.size() / 2);
    }
    float Left(std::int64_t iFrame) const
    {
        return fDevice->fOutput.Output[2 * static_cast<std::size_t>(iFrame)];
    }

    TStallInstance fInstance;
    QString fServed;
    std::optional<testsupport::TLoopbackServer> fServer;
    Ref<TManualFileDevice> fDevice;
    Ref<TPlaybackControl> fControl;
};

class StalledNextItemModes : public StalledNextItemITest,
                             public ::testing::WithParamInterface<bool> {
protected:
    // The output and a playback control of two players, in single-player automation as
    // the parameter says; the list is empty.
    void Open()
    {
        ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
        StartOutput(GetParam());
    }
};

TEST_P(StalledNextItemModes, AStalledNextItemIsSkippedAndTheOneAfterItEntersAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<IPlaylistItem> a = Add(fInstance.fDir.File(QStringLiteral("a.wav")), "A");
    const Ref<IPlaylistItem> stalled = Add(StalledURL(), "Stalled");
    const Ref<IPlaylistItem> b = Add(fInstance.fDir.File(QStringLiteral("b.wav")), "B");
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return fControl->GetPlayer(0)->GetState() == psPlaying; }));
    // The stalled item's open runs on a thread of its own, B's build beside it: neither
    // waits for the other, and the control answers meanwhile.
    ASSERT_TRUE(WaitUntil([&] { return Parked(b) || Armed() == b; }))
        << "B is prebuffered behind the stall";
    EXPECT_EQ(StateOf(stalled), pisNormal);
    // The stalled item is passed over for the start armed at A's end: B's.
    ASSERT_TRUE(WaitUntil([&] { return Armed() == b; }));
    // The read-ahead of B's file fills before the output runs, so that nothing stalls.
    ASSERT_TRUE(testsupport::ReadAheadFilled(2)) << "A and B read ahead";

    // A plays to its end; when the control has dealt with it, the next block follows.
    const auto lengthA = static_cast<std::int64_t>(std::llround(kSeconds * playertest::kRate));
    while (Frames() < lengthA)
        Step();
    // The block after A's last frame tells the mixer that A has ended.
    Step();
    ASSERT_TRUE(WaitUntil([&] { return StateOf(b) == pisPlaying; }))
        << "B started while the server still holds the stalled item back";
    Step();
    EXPECT_EQ(StateOf(a), pisPlayed);
    EXPECT_EQ(StateOf(stalled), pisSkipped);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("\"Stalled\"")), 1)
        << fInstance.fLog.Lines().join(u'\n').toStdString();

    // A sounded from the first frame to its last, the stalled item never, and B entered
    // with the frame after A's last.
    for (std::int64_t f = 0; f < lengthA; f += 441)
        ASSERT_FLOAT_EQ(Left(f), kLevelA) << f;
    std::int64_t entered = -1;
    for (std::int64_t f = lengthA; f < Frames() && entered < 0; ++f) {
        ASSERT_NE(Left(f), kLevelStalled);
        if (Left(f) == kLevelB)
            entered = f;
    }
    EXPECT_EQ(entered, lengthA) << "B took over without a gap";
}

// A Stream item whose server stalls while it opens, next to the item on air or five places
// ahead: its open holds no lock, so the control answers another thread within 100 ms
// meanwhile, the item on air plays every frame and the item after it enters with the
// frame after its last.
class StalledStreamPlaces : public StalledNextItemITest,
                            public ::testing::WithParamInterface<int> { };

TEST_P(StalledStreamPlaces, AStalledStreamItemHoldsNoLockWhileItOpens)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    const Ref<IPlaylistItem> a = Add(fInstance.fDir.File(QStringLiteral("a.wav")), "A");
    std::vector<Ref<IPlaylistItem>> between;
    for (int i = 1; i < GetParam(); ++i)
        between.push_back(
            Add(fInstance.fDir.File(QStringLiteral("b.wav")), QStringLiteral("B%1").arg(i)));
    const Ref<IPlaylistItem> stalled = AddStream(StalledURL(), "Stalled");
    const Ref<IPlaylistItem> after = Add(fInstance.fDir.File(QStringLiteral("b.wav")), "Z");
    const Ref<IPlaylistItem> successor = between.empty() ? after : between.front();
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return fControl->GetPlayer(0)->GetState() == psPlaying; }));
    // The stream's open is under way and stalls.
    ASSERT_TRUE(WaitUntil([&] {
        return fControl->Prebuffer().BuildingMs(stalled)
            > static_cast<std::int64_t>(TPlaybackPrebuffer::kSlowBuildMs);
    }));
    EXPECT_TRUE(OtherThreadTakesTheLock()) << "the control's lock is free during the open";
    ASSERT_TRUE(WaitUntil([&] { return Armed() == successor; }));
    EXPECT_TRUE(OtherThreadTakesTheLock());
    ASSERT_TRUE(testsupport::ReadAheadFilled(2)) << "A and its successor read ahead";

    const auto lengthA = static_cast<std::int64_t>(std::llround(kSeconds * playertest::kRate));
    while (Frames() < lengthA)
        Step();
    Step();
    ASSERT_TRUE(WaitUntil([&] { return StateOf(successor) == pisPlaying; }));
    Step();
    EXPECT_EQ(StateOf(a), pisPlayed);
    for (std::int64_t f = 0; f < lengthA; f += 441)
        ASSERT_FLOAT_EQ(Left(f), kLevelA) << f;
    EXPECT_FLOAT_EQ(Left(lengthA), kLevelB) << "the successor enters with the next frame";
    EXPECT_TRUE(OtherThreadTakesTheLock());
}

INSTANTIATE_TEST_SUITE_P(Automation, StalledStreamPlaces, ::testing::Values(1, 5),
    [](const ::testing::TestParamInfo<int>& iInfo) {
        return std::string(iInfo.param == 1 ? "Next" : "FiveAhead");
    });

TEST_P(StalledNextItemModes, OneWhosePrebufferingFailedAfterTheNextWasArmedIsSkipped)
{
    // The server stalls the item's address for three seconds and then has no such file:
    // by then the start after it is armed. The file is there for a try at its turn, which
    // would start it beside the item that took its slot: it is skipped instead.
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<IPlaylistItem> a = Add(fInstance.fDir.File(QStringLiteral("a.wav")), "A");
    const Ref<IPlaylistItem> failed
        = Add(QStringLiteral("http://127.0.0.1:%1/files/late.wav?stall=3000").arg(fServer->Port()),
            "Failed");
    const Ref<IPlaylistItem> b = Add(fInstance.fDir.File(QStringLiteral("b.wav")), "B");
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return fControl->GetPlayer(0)->GetState() == psPlaying; }));
    ASSERT_TRUE(WaitUntil([&] { return Armed() == b; }));
    ASSERT_TRUE(WaitUntil([&] {
        return fInstance.fLog.Count(lcWarning, QStringLiteral("Error prebuffering")) == 1;
    })) << fInstance.fLog.Lines().join(u'\n').toStdString();
    ASSERT_EQ(
        playbacktest::MakeLevelFile(fServed + QStringLiteral("/late.wav"), kLevelStalled, kSeconds),
        QString());
    ASSERT_TRUE(testsupport::ReadAheadFilled(2)) << "A and B read ahead";
    EXPECT_EQ(Armed(), b) << "B's start stays armed";

    const auto lengthA = static_cast<std::int64_t>(std::llround(kSeconds * playertest::kRate));
    while (Frames() < lengthA)
        Step();
    Step();
    ASSERT_TRUE(WaitUntil([&] { return StateOf(b) == pisPlaying; }));
    // Half a second more: the item skipped never enters beside B.
    for (int n = 0; n < 50; ++n) {
        Step();
        ASSERT_TRUE(playbacktest::PassControlQueues(fInstance.GetMessageDispatcher(), *fControl));
    }
    EXPECT_EQ(StateOf(failed), pisSkipped);
    // Its prebuffering's error, and one warning that it was skipped.
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("\"Failed\"")), 2)
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("Skipping")), 1)
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    // B enters with the frame after A's last, and sounds alone.
    for (std::int64_t f = lengthA; f < Frames(); ++f)
        ASSERT_FLOAT_EQ(Left(f), kLevelB) << "frame " << f;
}

INSTANTIATE_TEST_SUITE_P(Automation, StalledNextItemModes, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& iInfo) {
        return std::string(iInfo.param ? "OnePlayer" : "TwoPlayers");
    });

} // namespace stalltest
