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

#include "app/RemoteController.h"
#include "audio/FileManager.h"
#include "audio/StandInPlaybackDevice.h"
#include "audio/ItemAudioServices.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "scripting/QuorvaneScript.h"
#include "support/LoopbackServer.h"
#include "support/ReadAheadFill.h"

#include "core/UpdateScope.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    // The downloads of the items over HTTP go to the test's folder.
    QString GetTempFilename(const QString& iExtension) override
    {
        return fDir.File(QStringLiteral("download%1%2").arg(++fTempFiles).arg(iExtension));
    }
    Ref<TFileManager> fFileManager;
    std::atomic<int> fTempFiles { 0 };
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
        fInstance.fRemoteController = nullptr;
        if (fDevice)
            fInstance.fPlaybackDevices->Remove(
                Ref<IInterface>(static_cast<IAudioDevice*>(fDevice.get())));
        fDevice = nullptr;
        fInstance.fFileManager = nullptr;
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> Add(const QString& iFile, const QString& iTitle,
        TPlaylistItemOptions iOptions = {}, double iDuration = kSeconds)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        TUpdateScope update(file.get());
        file->SetFilename(iFile);
        file->SetTitle(iTitle);
        file->SetDuration(iDuration);
        file->SetOptions(iOptions);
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
    // Whether a thread other than the test's takes the control's lock (or the object's)
    // within 100 ms.
    bool OtherThreadTakesTheLock() { return OtherThreadTakesTheLockOf(fControl.get()); }
    bool OtherThreadTakesTheLockOf(IUpdateObject* iObject)
    {
        return std::async(std::launch::async, [iObject] {
            if (!iObject->BeginUpdateWithTimeout(100))
                return false;
            iObject->EndUpdate();
            return true;
        }).get();
    }
    // Whether the server has had a request whose address holds iTag.
    bool Requested(const QString& iTag) { return Requests(iTag) > 0; }
    int Requests(const QString& iTag)
    {
        int count = 0;
        for (const QByteArray& line : fServer->Lines(50))
            if (line.contains(iTag.toUtf8()))
                ++count;
        return count;
    }
    // The station's remote controller, which carries the command words to the control and
    // its players; before the control is made.
    void UseRemoteController()
    {
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
    }
    void Command(const QString& iText) { fInstance.fRemoteController->ExecuteCommand(iText); }
    // The players load only when started or pre-listened.
    void LoadOnDemand()
    {
        for (std::int32_t n = 0; n < 2; ++n) {
            const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(n);
            player->SetOptions(TPlayerControlOptions(player->GetOptions())
                                   .Exclude(poAutoLoad)
                                   .Include(poAutoLoadOnDemand));
        }
    }
    // Ends every stall of the server, now and later; its answer is waited for (with a
    // bound of 10 s on the socket).
    void ReleaseStalls()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        timeval bound { 10, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(fServer->Port()));
        const bool connected
            = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        static constexpr char kRequest[] = "GET /release HTTP/1.0\r\n\r\n";
        const bool sent = connected && ::send(fd, kRequest, sizeof kRequest - 1, 0) > 0;
        char answer[64];
        const bool answered = sent && ::recv(fd, answer, sizeof answer, 0) > 0;
        ::close(fd);
        ASSERT_TRUE(answered) << "the server let the stalls go";
    }
    // The player loads the item while the server stalls it; once the stall is let go, the
    // item is loaded and starts.
    void ExpectStartOnceLoaded(
        const Ref<IPlaylistPlayerControl>& iPlayer, const Ref<IPlaylistItem>& iItem)
    {
        EXPECT_EQ(iPlayer->GetState(), psLoading);
        ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
        EXPECT_TRUE(WaitUntil([&] { return iPlayer->GetState() == psPlaying; }))
            << "the item starts once it is loaded\n"
            << fInstance.fLog.Lines().join(u'\n').toStdString();
        EXPECT_EQ(iPlayer->GetItem(), iItem);
        EXPECT_EQ(StateOf(iItem), pisPlaying);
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

// The opens that run from inside the control's work hold no lock while they stall: the
// content of a container next in automation, a detached play asked for by message, the
// link slave its master's player opens, and a player's synchronous open. Each stalls on
// the server until the test lets it go; meanwhile another thread takes the control's lock
// (and the container's) within 100 ms, and afterwards the open comes to its end.
TEST_F(StalledNextItemITest, AContainerOpensItsContentWithoutItsLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    Add(fInstance.fDir.File(QStringLiteral("a.wav")), "A");
    Ref<TContainerPlaylistItem> container(NewObject<TContainerPlaylistItem>(Instance()));
    container->SetTitle(QStringLiteral("Container"));
    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    stream->SetURL(StalledURL() + QStringLiteral("&tag=content"));
    stream->SetDuration(kSeconds);
    container->GetPlaylist()->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(stream.get())));
    fControl->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(container.get())));
    // The place's own item, which the engine opens.
    const Ref<IUpdateObject> placed = Supports<IUpdateObject>(fControl->GetItem(1));
    ASSERT_TRUE(placed);
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    ASSERT_TRUE(WaitUntil([&] { return Requested(QStringLiteral("tag=content")); }));
    EXPECT_TRUE(OtherThreadTakesTheLockOf(placed.get()))
        << "the container's lock is free while its content opens";

    EXPECT_TRUE(OtherThreadTakesTheLock());
}

TEST_F(StalledNextItemITest, ADetachedPlayOpensWithoutTheControlsLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
    file->SetFilename(StalledURL() + QStringLiteral("&tag=detached"));
    file->SetDuration(kSeconds);
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
    fInstance.GetMessageDispatcher()->PostMessage(fControl->GetMessageHandle(),
        NewMessage(0, QStringLiteral("PLAY_DETACHED"),
            { QVariant::fromValue(Ref<IInterface>(item.get())) }, {}));
    ASSERT_TRUE(WaitUntil([&] { return Requested(QStringLiteral("tag=detached")); }));
    EXPECT_TRUE(OtherThreadTakesTheLock()) << "the control's lock is free during the open";
    ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
    ASSERT_TRUE(WaitUntil([&] {
        TReadScope read(fControl.get());
        return fControl->GetBackgroundSources().size() == 1;
    })) << "the item plays once it has opened\n"
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    TReadScope read(fControl.get());
    EXPECT_EQ(fControl->GetBackgroundSources()[0].PlayerIndex, -1);
    EXPECT_EQ(fControl->GetBackgroundSources()[0].SourceControl->GetState(), scsPlaying);
}

TEST_F(StalledNextItemITest, ALinkSlaveOpensWithoutTheControlsLockAndStartsOnceLoaded)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    for (std::int32_t n = 0; n < 2; ++n)
        fControl->GetPlayer(n)->SetAutoLoadItemTypes({});
    const Ref<IPlaylistItem> a = Add(
        fInstance.fDir.File(QStringLiteral("a.wav")), "A", TPlaylistItemOptions { pioLinked });
    // Only the player's open asks the server for it.
    const Ref<IPlaylistItem> slave = Add(StalledURL() + QStringLiteral("&tag=slave"), "Slave",
        TPlaylistItemOptions { pioNoPrebuffering });
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    player->OpenSync(a, {}, {});
    ASSERT_EQ(player->GetState(), psLoaded);
    player->Start();
    ASSERT_TRUE(testsupport::ReadAheadFilled(1));
    const auto lengthA = static_cast<std::int64_t>(std::llround(kSeconds * playertest::kRate));
    while (Frames() < lengthA)
        Step();
    Step();
    // A has ended: its player opens the slave, which stalls.
    ASSERT_TRUE(WaitUntil([&] {
        return OtherThreadTakesTheLock() && StateOf(a) == pisPlayed && player->GetItem() == slave
            && Requested(QStringLiteral("tag=slave"));
    })) << "the control's lock is free while the slave opens";
    ExpectStartOnceLoaded(player, slave);
}

TEST_F(StalledNextItemITest, APlayersSynchronousOpenHoldsNoLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    for (std::int32_t n = 0; n < 2; ++n)
        fControl->GetPlayer(n)->SetAutoLoadItemTypes({});
    const Ref<IPlaylistItem> item = Add(StalledURL() + QStringLiteral("&tag=sync"), "Sync",
        TPlaylistItemOptions { pioNoPrebuffering });
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(1);
    auto open = std::async(std::launch::async, [&] { player->OpenSync(item, {}, {}); });
    ASSERT_TRUE(WaitUntil([&] {
        return Requested(QStringLiteral("tag=sync")) && OtherThreadTakesTheLock();
    })) << "the control's lock is free while the player's open stalls";
    ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
    ASSERT_EQ(open.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    open.get();
    EXPECT_EQ(player->GetState(), psLoaded) << player->GetErrorMessage().toStdString();
    EXPECT_EQ(player->GetItem(), item);
}

TEST_F(StalledNextItemITest, AStartThatLoadsOnDemandHoldsNoLockAndStartsOnceLoaded)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    // The players load only when started.
    for (std::int32_t n = 0; n < 2; ++n) {
        const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(n);
        player->SetOptions(TPlayerControlOptions(player->GetOptions())
                               .Exclude(poAutoLoad)
                               .Include(poAutoLoadOnDemand));
    }
    const Ref<IPlaylistItem> item = Add(StalledURL() + QStringLiteral("&tag=demand"), "Demand",
        TPlaylistItemOptions { pioNoPrebuffering });
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    ASSERT_EQ(player->GetState(), psEmpty);
    auto start = std::async(std::launch::async, [&] { player->Start(); });
    ASSERT_TRUE(WaitUntil([&] {
        return Requested(QStringLiteral("tag=demand")) && OtherThreadTakesTheLock();
    })) << "the control's lock is free while the item loads";
    EXPECT_EQ(start.wait_for(std::chrono::seconds(0)), std::future_status::ready)
        << "the start does not wait for the open";
    ExpectStartOnceLoaded(player, item);
    start.get();
}

// The opens of the presenter's and the station's commands hold no lock while the item's
// server stalls: a PFL that loads an empty player on demand, a SWAP of two loaded players,
// a script's synchronous auto-load, and the open of an item whose prebuffered source cannot
// move to the player that plays it. Meanwhile another thread takes the control's lock within
// 100 ms; once the server answers, the open comes to its end.
TEST_F(StalledNextItemITest, APFLThatLoadsOnDemandHoldsNoLockAndPreListensOnceLoaded)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    UseRemoteController();
    StartOutput(false);
    LoadOnDemand();
    const Ref<IPlaylistItem> item = Add(StalledURL() + QStringLiteral("&tag=pfl"), "PFL",
        TPlaylistItemOptions { pioNoPrebuffering });
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    Command(QStringLiteral("PLAYER 1-1 PFL ON"));
    ASSERT_TRUE(WaitUntil([&] {
        return Requested(QStringLiteral("tag=pfl")) && OtherThreadTakesTheLock();
    })) << "the control's lock is free while the item loads for its PFL";
    EXPECT_EQ(player->GetState(), psLoading);
    EXPECT_FALSE(player->GetPFL());
    ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
    EXPECT_TRUE(WaitUntil([&] { return player->GetPFL(); }))
        << "the PFL comes on once the item is loaded\n"
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(player->GetState(), psLoaded);
    EXPECT_EQ(player->GetItem(), item);
    const Ref<ISourceControl> pfl = player->GetPFLSourceControl();
    ASSERT_TRUE(pfl);
    EXPECT_EQ(pfl->GetState(), scsPlaying);
}

TEST_F(StalledNextItemITest, ASwapOfTwoLoadedPlayersHoldsNoLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    UseRemoteController();
    StartOutput(false);
    for (std::int32_t n = 0; n < 2; ++n)
        fControl->GetPlayer(n)->SetAutoLoadItemTypes({});
    // Each address keeps every request waiting for a second and a half.
    const auto url = [&](const char* iTag) {
        return QStringLiteral("http://127.0.0.1:%1/files/s.wav?stall=1500&tag=%2")
            .arg(fServer->Port())
            .arg(QLatin1String(iTag));
    };
    const Ref<IPlaylistItem> a = Add(url("swapA"), "A", TPlaylistItemOptions { pioNoPrebuffering });
    const Ref<IPlaylistItem> b = Add(url("swapB"), "B", TPlaylistItemOptions { pioNoPrebuffering });

    const Ref<IPlaylistPlayerControl> first = fControl->GetPlayer(0);
    const Ref<IPlaylistPlayerControl> second = fControl->GetPlayer(1);
    // Loaded side by side, each by a synchronous open: the players alone hold the sources.
    auto openA = std::async(std::launch::async, [&] { first->OpenSync(a, {}, {}); });
    auto openB = std::async(std::launch::async, [&] { second->OpenSync(b, {}, {}); });
    openA.get();
    openB.get();
    ASSERT_EQ(first->GetState(), psLoaded) << first->GetErrorMessage().toStdString();
    ASSERT_EQ(second->GetState(), psLoaded) << second->GetErrorMessage().toStdString();

    Command(QStringLiteral("PLAYLIST 1 SWAP 1 2"));
    const auto swapped = [&] {
        return first->GetItem() == b && first->GetState() == psLoaded && second->GetItem() == a
            && second->GetState() == psLoaded;
    };
    int free = 0;
    int held = 0;
    ASSERT_TRUE(WaitUntil([&] {
        ++(OtherThreadTakesTheLock() ? free : held);
        return swapped();
    })) << fInstance.fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(held, 0) << "the control's lock was free throughout the swap (" << free << " takes)";
    // The sources moved between the players: neither item was asked for again.
    EXPECT_EQ(Requests(QStringLiteral("tag=swapA")), 1);
    EXPECT_EQ(Requests(QStringLiteral("tag=swapB")), 1);
}

TEST_F(StalledNextItemITest, AScriptsSynchronousAutoLoadHoldsNoLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    StartOutput(false);
    for (std::int32_t n = 0; n < 2; ++n) {
        const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(n);
        player->SetOptions(TPlayerControlOptions(player->GetOptions()).Exclude(poAutoLoad));
    }
    const Ref<IPlaylistItem> item = Add(StalledURL() + QStringLiteral("&tag=script"), "Script",
        TPlaylistItemOptions { pioNoPrebuffering });
    auto run = std::async(std::launch::async, [&]() -> QString {
        TQuorvaneScript script(Instance(), Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get())));
        script.SetText(QStringLiteral("var c: IPlaybackControl;\n"
                                      "begin\n"
                                      "  c := CurrentPlaylist as IPlaybackControl;\n"
                                      "  c.PlayerAutoLoad(0, False);\n"
                                      "end."));
        try {
            script.Compile();
            script.Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    });
    ASSERT_TRUE(WaitUntil([&] {
        return Requested(QStringLiteral("tag=script")) && OtherThreadTakesTheLock();
    })) << "the control's lock is free while the script's open stalls; "
        << (run.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                   ? run.get().toStdString()
                   : std::string("the script runs"));
    EXPECT_EQ(run.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the script waits for its open";
    ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
    ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(run.get(), QString());
    const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(0);
    EXPECT_EQ(player->GetState(), psLoaded) << player->GetErrorMessage().toStdString();
    EXPECT_EQ(player->GetItem(), item);
}

// The first player stands on an output that has no audio of its own (a stand-in): the
// prebuffering builds the stream next in automation there, and the second player, on the
// real output, must build it anew.
TEST_F(StalledNextItemITest, ARebuildOfAPrebufferedSourceThatCannotMoveHoldsNoLock)
{
    ASSERT_GT(fServer->Port(), 0) << fServer->ErrorOutput().toStdString();
    const Ref<TStandInPlaybackDevice> standIn(
        new TStandInPlaybackDevice(Instance(), QStringLiteral("NOAUDIO")));
    fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(standIn.get()));
    fInstance.fPlaybackRouting->SetSingleAssignment(
        QStringLiteral("Player0_0"), QStringLiteral("NOAUDIO"));
    StartOutput(false);
    // Only the automation loads the players.
    for (std::int32_t n = 0; n < 2; ++n) {
        const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(n);
        player->SetOptions(TPlayerControlOptions(player->GetOptions()).Exclude(poAutoLoad));
    }
    // Long enough on the stand-in that the stream's turn does not come during the test.
    const Ref<IPlaylistItem> a = Add(fInstance.fDir.File(QStringLiteral("a.wav")), "A", {}, 600);
    const Ref<IPlaylistItem> stream
        = AddStream(StalledURL() + QStringLiteral("&tag=rebuild"), "Stream");
    fControl->SetAutomation(true);
    fControl->AutomationPlay();
    const Ref<IPlaylistPlayerControl> second = fControl->GetPlayer(1);
    ASSERT_TRUE(WaitUntil([&] {
        return second->GetItem() == stream && Requested(QStringLiteral("tag=rebuild"))
            && OtherThreadTakesTheLock();
    })) << "the control's lock is free while the second player builds the stream anew\n"
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(second->GetState(), psLoading);
    ASSERT_NO_FATAL_FAILURE(ReleaseStalls());
    EXPECT_TRUE(WaitUntil([&] { return second->GetState() == psLoaded; }))
        << fInstance.fLog.Lines().join(u'\n').toStdString();
    EXPECT_EQ(second->GetItem(), stream);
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
