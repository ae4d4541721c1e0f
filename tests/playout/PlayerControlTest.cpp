// The players of a playlist on real file sources and the real playback routing: names,
// routing nodes and configuration; the state machine with its messages; PFL with and
// without simultaneous playback, end monitoring and the player's own output (measured in
// the outputs); a routing change that moves a playing source; and background builds that
// a close, a reopen or the player's end overtake.

#include "PlayerTestSupport.h"

#include "playout/SourceControl.h"
#include "support/Gate.h"

#include "core/ConfigurationIntf.h"

#include <map>
#include <thread>

namespace {

using namespace playertest;

// A player whose background builds of chosen items wait at a gate.
class TGatedPlayer : public TOrdinaryPlayerControl {
public:
    // The static is built at the first call and shared by later ones; it names
    // TOrdinaryPlayerControl as the parent class.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TGatedPlayer, TOrdinaryPlayerControl>("TGatedPlayer", Attributes());
        return sInfo;
    }
    using TOrdinaryPlayerControl::TOrdinaryPlayerControl;

    // Keyed by item title; an item without an entry is built without waiting. The gates belong to
    // the test and must outlive the builds that wait at them. Fill the map before Open, since the
    // background build reads it without a lock.
    std::map<QString, TGate*> fGates;
    // Builds that ended; kept outside the player, so a test can read it once it is gone.
    std::shared_ptr<std::atomic<int>> fBuildsDone = std::make_shared<std::atomic<int>>(0);
    // The player has begun to go; kept outside the player, as fBuildsDone.
    std::shared_ptr<std::atomic<bool>> fGoing = std::make_shared<std::atomic<bool>>(false);

protected:
    void BeforeDestruction() override
    {
        // Must come before the base class call: DestroyingAPlayerWaitsForItsBuild opens its gate
        // only on seeing this flag, so a teardown that waits for the build would otherwise wait at
        // a closed gate.
        fGoing->store(true);
        TOrdinaryPlayerControl::BeforeDestruction();
    }
    // Holds the build just before the real source control is made, so a test can close, reopen or
    // destroy the player while the build is certainly still running.
    Ref<ISourceControl> CreateOnAirSourceControl(
        const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices) override
    {
        const auto gate = fGates.find(iItem->GetTitle());
        if (gate != fGates.end()) {
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // method has to return a control.
            EXPECT_TRUE(gate->second->Wait());
        }
        Ref<ISourceControl> control
            = TOrdinaryPlayerControl::CreateOnAirSourceControl(iItem, iDevices);
        // Counted once the control is made but before the player has received it. A test that sees
        // the count must therefore still settle the queues before it judges what the player did
        // with the result.
        ++*fBuildsDone;
        return control;
    }
};

class PlayerControlTest : public PlayerFixture {
protected:
    IPlaybackAudioRouting& Routing() { return *fInstance.fPlaybackRouting; }
    // Player 0 of playlist 0 on TEST:1, its PFL on TEST:2.
    TOwned<TOrdinaryPlayerControl> NewRoutedPlayer(TPlayerControlOptions iOptions)
    {
        // The player comes first because its routing nodes exist only as long as it does; the
        // assignments then name these nodes.
        TOwned<TOrdinaryPlayerControl> player = NewPlayer();
        Routing().SetSingleAssignment("Player0_0", "TEST:1");
        Routing().SetSingleAssignment("Player0_0_PFL", "TEST:2");
        player->SetOptions(iOptions);
        // Lets the player handle what the new routing and options posted, so that the test starts
        // from a quiet player.
        Settle(player.get());
        return player;
    }
    // Needs a PFL source control to be there, so call it only after PFL has come on.
    static double PFLPosition(TPlayerControl& iPlayer)
    {
        return iPlayer.GetPFLSourceControl()->GetPosition();
    }
};

TEST_F(PlayerControlTest, NamesRoutingNodesAndConfiguration)
{
    struct TCase {
        std::int32_t Playlist, Index;
        const char* Caption;
        std::uint32_t Color;
        const char* CommandID;
    };
    // Indexes count from zero and command IDs from one, so playlist 1, player 4 is "PLAYER 2-5".
    // The player's index alone gives the caption letter, and index 4 has the colour of index 0
    // again.
    const TCase cases[] = {
        { 0, 0, "A", 0x0000FF, "PLAYER 1-1" },
        { 0, 1, "B", 0xF0CAA6, "PLAYER 1-2" },
        { 0, 2, "C", 0x00FFFF, "PLAYER 1-3" },
        { 0, 3, "D", 0x00FF00, "PLAYER 1-4" },
        { 1, 4, "E", 0x0000FF, "PLAYER 2-5" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CommandID);
        TOwned<TOrdinaryPlayerControl> player = NewPlayer(c.Playlist, c.Index);
        EXPECT_EQ(player->GetCaption(), c.Caption);
        EXPECT_EQ(player->GetColor(), c.Color);
        EXPECT_EQ(player->GetCommandID(), c.CommandID);
        EXPECT_EQ(player->GetEOFWarning(), 0);
        EXPECT_EQ(player->GetFadeDuration(), 0);
        EXPECT_EQ(player->GetOptions(), DefaultPlayerControlOptions);
        EXPECT_EQ(player->GetAutoLoadItemTypes(), TEnumSet<TPlaylistItemType>::AllValues());
        EXPECT_EQ(player->GetPlaybackControlIndex(), c.Playlist);
        const QString id = QStringLiteral("Player%1_%2").arg(c.Playlist).arg(c.Index);
        EXPECT_EQ(player->GetDeviceConfigID(), id);
        // Maps each routing node to the node it falls back on when nothing is assigned to it.
        std::map<QString, QString> defaults;
        for (const TAudioRoutingNode& node : Routing().GetNodes())
            defaults[node.NodeID] = node.DefaultNodeID;
        EXPECT_EQ(defaults[id], "Default");
        // An unassigned PFL node plays where the player plays.
        EXPECT_EQ(defaults[id + "_PFL"], id);
        // The nodes have to go with their player. The prefix check covers both the output node and
        // the "_PFL" node built from the same ID.
        player.reset();
        for (const TAudioRoutingNode& node : Routing().GetNodes())
            EXPECT_FALSE(node.NodeID.startsWith(id)) << qPrintable(node.NodeID);
    }

    // Written before the player is made, which takes its settings from the section of its own ID,
    // "Player1_1" for playlist 1, player 1.
    Ref<IConfiguration> config = fInstance.GetConfig();
    config->WriteString("Quorvane", "Player1_1", "Name", "Jingles");
    config->WriteInteger("Quorvane", "Player1_1", "Color", 0x123456);
    config->WriteInteger("Quorvane", "Player1_1", "EOFWarning", 7);
    // Stored in milliseconds but returned in seconds: 1500 is read back as 1.5.
    config->WriteInteger("Quorvane", "Player1_1", "FadeDuration", 1500);
    // "-" stands for no item types at all; without an entry, as in the rows above, a player
    // accepts all of them.
    config->WriteString("Quorvane", "Player1_1", "AutoLoadItemTypes", "-");
    config->WriteOnOff("Quorvane", "Player1_1", "LoopAudio", true);
    config->WriteOnOff("Quorvane", "Player1_1", "AutoLoad", false);
    TOwned<TOrdinaryPlayerControl> configured = NewPlayer(1, 1);
    EXPECT_EQ(configured->GetCaption(), "Jingles");
    EXPECT_EQ(configured->GetColor(), 0x123456u);
    EXPECT_EQ(configured->GetEOFWarning(), 7);
    EXPECT_DOUBLE_EQ(configured->GetFadeDuration(), 1.5);
    EXPECT_TRUE(configured->GetAutoLoadItemTypes().IsEmpty());
    EXPECT_TRUE(configured->GetOptions().Contains(poLoopAudio));
    EXPECT_FALSE(configured->GetOptions().Contains(poAutoLoad));
    // An option without an entry keeps its default, even though others in the section were
    // changed.
    EXPECT_TRUE(configured->GetOptions().Contains(poUseInAutomation));
}

// Walks one player through its states by direct calls, then compares the messages posted on the
// way. Refused calls must show up neither in the state nor in the messages.
TEST_F(PlayerControlTest, StateMachineAndItsMessages)
{
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(DefaultPlayerControlOptions);
    player->OpenSync(NewItem(), {}, {});
    ASSERT_EQ(player->GetState(), psLoaded) << qPrintable(player->GetErrorMessage());
    // Opening a loaded player changes nothing.
    Ref<ISourceControl> loaded = player->GetOnAirSourceControl();
    player->OpenSync(NewItem("Other"), {}, {});
    EXPECT_EQ(player->GetOnAirSourceControl(), loaded);

    player->Start();
    EXPECT_EQ(player->GetState(), psPlaying);
    // The output runs on a manual clock: the source advances only while the test plays the device.
    EXPECT_GT(fDevice1->PlaySeconds(0.2), 0u);
    player->Pause();
    EXPECT_EQ(player->GetState(), psPaused);
    player->Start();
    player->Pause();
    player->Stop(); // a paused player: no stop message
    EXPECT_EQ(player->GetState(), psStopped);
    player->Start(); // a stopped player must be reset first
    EXPECT_EQ(player->GetState(), psStopped);
    player->Reset();
    EXPECT_EQ(player->GetState(), psLoaded);
    player->ExecutePlayerCommand(pcStartStop);
    EXPECT_EQ(player->GetState(), psPlaying);
    // Each poll plays another 0.25 s, so the 3 s item needs about a dozen of them before the
    // player reports its end.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            fDevice1->PlaySeconds(0.25);
            return player->GetState() == psEOF;
        },
        std::chrono::seconds(20)));
    // The counts below are complete only when the messages posted so far have been handled.
    Settle(player.get());
    // The first start, the resume after the first pause and START/STOP after the reset; the start
    // tried on the stopped player sends none.
    EXPECT_EQ(CountOf("PLAYERCONTROL_START"), 3);
    EXPECT_EQ(CountOf("PLAYERCONTROL_STOP"), 3); // two pauses and the end of the file
    player->Close();
    EXPECT_EQ(player->GetState(), psEmpty);
    EXPECT_FALSE(player->GetItem());
    EXPECT_FALSE(player->GetOnAirSourceControl());
    // Brings in the message for psEmpty, which the list below expects last.
    Settle(player.get());

    QStringList states;
    for (const TMessageLog::TEntry& entry : fMessages.Entries()) {
        if (entry.Type != "PLAYERCONTROL_STATECHANGE")
            continue;
        // Fatal, because the fields are read by index next. Field 4 holds the state that was
        // entered.
        ASSERT_EQ(entry.Data.size(), 7);
        EXPECT_EQ(entry.Data[0].toInt(), ptOrdinaryPlayer);
        EXPECT_EQ(entry.Data[1].toInt(), 0);
        EXPECT_EQ(entry.Data[2].toInt(), 0);
        states << TEnum<TPlayerState>::ToKey(static_cast<TPlayerState>(entry.Data[4].toInt()));
    }
    // One entry for each real change: the second OpenSync and the start of the stopped player
    // leave no trace.
    EXPECT_EQ(
        states.join(' '), "Loaded Playing Paused Playing Paused Stopped Loaded Playing EOF Empty");
}

TEST_F(PlayerControlTest, PFLFollowsIndependentPFLAndEndMon)
{
    // Only poIndependentPFL is taken out. The third row puts it back and expects end monitoring
    // without asking for it, so it relies on poIndependentPFLEndMon being among the default
    // options.
    const TPlayerControlOptions plain
        = DefaultPlayerControlOptions - TPlayerControlOptions { poIndependentPFL };
    struct TCase {
        const char* Name;
        TPlayerControlOptions Options;
        bool Playing;
        bool PFL;
        bool FromEnd;
    };
    const TCase cases[] = {
        { "loaded", plain, false, true, false },
        { "playing, no simultaneous PFL", plain, true, false, false },
        { "playing, simultaneous PFL with end monitoring",
            plain | TPlayerControlOptions { poIndependentPFL }, true, true, true },
        { "playing, simultaneous PFL from the start",
            (plain | TPlayerControlOptions { poIndependentPFL })
                - TPlayerControlOptions { poIndependentPFLEndMon },
            true, true, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(c.Options);
        player->OpenSync(NewItem(), {}, {});
        // The start has to precede PFL: without simultaneous PFL a player whose PFL is on refuses
        // to start, as the end of this test shows.
        if (c.Playing)
            player->Start();
        player->SetPFL(true);
        EXPECT_EQ(player->GetPFL(), c.PFL);
        // The instance's count must agree with the player's own flag, also where PFL was refused.
        EXPECT_EQ(fInstance.fPFLCount, c.PFL ? 1 : 0);
        EXPECT_EQ(player->GetState(), c.Playing ? psPlaying : psLoaded);
        // The position is read before the PFL output plays, so it is where PFL begins: 3 - 0.5 =
        // 2.5 s with end monitoring, otherwise the start of the item.
        if (c.PFL) {
            // End monitoring plays the last 0.5 s of the 3 s item.
            if (c.FromEnd)
                EXPECT_NEAR(PFLPosition(*player), kFileSeconds - 0.5, 0.05);
            else
                EXPECT_LT(PFLPosition(*player), 0.05);
            EXPECT_GT(fDevice2->PlaySeconds(0.1), 0u);
        }
        // Also runs in the row where PFL never came on; switching it off there must not take the
        // count below zero.
        player->SetPFL(false);
        EXPECT_FALSE(player->GetPFL());
        EXPECT_EQ(fInstance.fPFLCount, 0);
    }

    // Without simultaneous PFL a player with PFL on cannot start.
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(plain);
    player->OpenSync(NewItem(), {}, {});
    player->SetPFL(true);
    // The start is ignored without an error: the player stays loaded.
    player->Start();
    EXPECT_EQ(player->GetState(), psLoaded);
    // Closing switches PFL off as well and gives back its place in the instance's count.
    player->Close();
    EXPECT_FALSE(player->GetPFL());
    EXPECT_EQ(fInstance.fPFLCount, 0);
}

// Runs the same steps with and without poPFLOutputPlayback. The routing is equal in both, TEST:1
// for the player and TEST:2 for its PFL, so the option alone decides which output sounds.
TEST_F(PlayerControlTest, PFLOutputPlaybackSoundsOnThePlayersOwnOutput)
{
    for (const bool own : { true, false }) {
        SCOPED_TRACE(own ? "PFLOutputPlayback" : "PFL device");
        TPlayerControlOptions options = DefaultPlayerControlOptions;
        if (own)
            options.Include(poPFLOutputPlayback);
        TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(options);
        player->OpenSync(NewItem(), {}, {});
        player->SetPFL(true);
        ASSERT_TRUE(player->GetPFL());
        TManualFileDevice& heard = own ? *fDevice1 : *fDevice2;
        TManualFileDevice& quiet = own ? *fDevice2 : *fDevice1;
        EXPECT_GT(heard.PlaySeconds(0.1), 0u);
        // The other output is checked as well, since sound on both would pass the first check.
        EXPECT_EQ(quiet.PlaySeconds(0.1), 0u);
        // Holding the reference keeps the control alive, so a later control cannot have the same
        // address and the comparison below is reliable. With the PFL device the player keeps this
        // control for the next PFL.
        Ref<ISourceControl> control = player->GetPFLSourceControl();
        player->SetPFL(false);
        // The PFL control goes with PFL off, so the next PFL takes the then current output.
        EXPECT_EQ(player->GetPFLSourceControl() == control, !own);
    }
}

TEST_F(PlayerControlTest, RoutingChangeMovesAPlayingSource)
{
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(DefaultPlayerControlOptions);
    player->OpenSync(NewItem(), {}, {});
    player->Start();
    EXPECT_GT(fDevice1->PlaySeconds(0.2), 0u);
    EXPECT_EQ(fDevice2->PlaySeconds(0.1), 0u);
    // Reassigned while the source plays. The player learns of it through its queue, so the outputs
    // are compared only after settling.
    Routing().SetSingleAssignment("Player0_0", "TEST:2");
    Settle(player.get());
    EXPECT_EQ(player->GetState(), psPlaying);
    EXPECT_GT(fDevice2->PlaySeconds(0.2), 0u);
    // Silence on the old output shows that the source was moved and does not play on both.
    EXPECT_EQ(fDevice1->PlaySeconds(0.1), 0u);
}

// A source control made in advance for TEST:2 is handed to a player routed to TEST:1.
TEST_F(PlayerControlTest, PrebufferedControlMovesToThePlayersOutput)
{
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(DefaultPlayerControlOptions);
    TPlaybackDeviceSet elsewhere;
    elsewhere.Device = Ref<IPlaybackDevice>(static_cast<IBassPlaybackDevice*>(fDevice2.get()));
    Ref<ISourceControl> prebuffered(static_cast<ISourceControl*>(
        NewObject<TOnAirSourceControl>(Instance(), NewItem(), elsewhere)));
    // The item is the prebuffered control's own. The player has to adopt that very control instead
    // of building another, and bring it to its own output before it sounds.
    player->OpenSync(prebuffered->GetItem(), {}, prebuffered);
    ASSERT_EQ(player->GetState(), psLoaded);
    EXPECT_EQ(player->GetOnAirSourceControl(), prebuffered);
    player->Start();
    EXPECT_GT(fDevice1->PlaySeconds(0.2), 0u);
    EXPECT_EQ(fDevice2->PlaySeconds(0.1), 0u);
}

TEST_F(PlayerControlTest, ContentChangeRebuildsALoadedPlayerOnly)
{
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(DefaultPlayerControlOptions);
    // Posts the message as if the on-air control had sent it. The object ID is read at each call,
    // because a rebuild replaces the control and with it the ID.
    const auto contentChange = [&] {
        fInstance.GetMessageDispatcher()->PostMessage(player->GetMessageHandle(),
            NewMessage(player->GetOnAirSourceControl()->GetObjectID(),
                QStringLiteral("SOURCECONTROL_CONTENTCHANGE")));
        Settle(player.get());
    };
    player->OpenSync(NewItem(), {}, {});
    player->SetPFL(true);
    // Kept referenced so that the new control cannot reuse the old one's address and look
    // unchanged.
    Ref<ISourceControl> before = player->GetOnAirSourceControl();
    contentChange();
    // Handling the message only begins the rebuild, so the test has to wait until the player is
    // loaded again.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return player->GetState() == psLoaded; }, std::chrono::seconds(20)));
    EXPECT_NE(player->GetOnAirSourceControl(), before);
    // The rebuild ends PFL and must release its count too.
    EXPECT_FALSE(player->GetPFL());
    EXPECT_EQ(fInstance.fPFLCount, 0);
    EXPECT_EQ(CountOf("PLAYERCONTROL_RELOADING"), 1);

    player->Start();
    Ref<ISourceControl> playing = player->GetOnAirSourceControl();
    // Now the player is playing: the same message must leave state and control alone so that the
    // sound is not interrupted.
    contentChange();
    EXPECT_EQ(player->GetState(), psPlaying);
    EXPECT_EQ(player->GetOnAirSourceControl(), playing);
    // The count covers the whole test, so staying at 1 means that no second reload was announced.
    EXPECT_EQ(CountOf("PLAYERCONTROL_RELOADING"), 1);
}

TEST_F(PlayerControlTest, BackgroundBuildLoadsTheItemOrReportsTheFailure)
{
    TOwned<TOrdinaryPlayerControl> player = NewRoutedPlayer(DefaultPlayerControlOptions);
    // Unlike OpenSync, Open may return before the source control exists, so the result is awaited
    // through the state.
    player->Open(NewItem(), {}, {});
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return player->GetState() == psLoaded; }, std::chrono::seconds(20)));
    EXPECT_EQ(player->GetOnAirSourceControl()->GetItem(), player->GetItem());
    // Needed before the next item, because a loaded player ignores a further open.
    player->Close();

    Ref<TFilePlaylistItem> missing(NewObject<TFilePlaylistItem>(Instance()));
    // Nothing creates this file. The failure happens in the background build and has to reach the
    // player as psError with a text.
    missing->SetFilename(fDir.File("missing.wav"));
    player->Open(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(missing.get())), {}, {});
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return player->GetState() == psError; }, std::chrono::seconds(20)));
    EXPECT_FALSE(player->GetErrorMessage().isEmpty());
    // A player in error takes the next item.
    player->OpenSync(NewItem(), {}, {});
    EXPECT_EQ(player->GetState(), psLoaded);
}

// Two builds of one player overlap, and the overtaken one finishes first. Only the result for the
// item now being loaded may be taken.
TEST_F(PlayerControlTest, StaleBuildResultsAreDropped)
{
    TOwned<TGatedPlayer> player = NewPlayer<TGatedPlayer>();
    TGate first, second;
    player->fGates = { { "First", &first }, { "Second", &second } };
    Ref<IPlaylistItem> firstItem = NewItem("First");
    Ref<IPlaylistItem> secondItem = NewItem("Second");
    player->Open(firstItem, {}, {});
    // The first build must really be at its gate before the close; otherwise it might not have
    // begun, and no stale result would come about.
    ASSERT_TRUE(first.WaitEntered());
    player->Close();
    player->Open(secondItem, {}, {});
    // The second build is held as well, so any control that appears while its gate is shut could
    // come only from the first.
    ASSERT_TRUE(second.WaitEntered());
    // The first build ends while the player loads the second item: its result is stale.
    first.Open();
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return *player->fBuildsDone >= 1; }, std::chrono::seconds(20)));
    // The counter says that the first build ended; settling then lets its result be handled.
    // Without this the checks below could pass merely because the result had not arrived yet.
    Settle(player.get());
    // Had the stale result been accepted, the player would be loaded with the control of "First".
    EXPECT_EQ(player->GetState(), psLoading);
    EXPECT_FALSE(player->GetOnAirSourceControl());
    second.Open();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return player->GetState() == psLoaded; }, std::chrono::seconds(20)));
    // Item and control are checked separately, since a mix-up could leave the right item with the
    // wrong source.
    EXPECT_EQ(player->GetItem(), secondItem);
    EXPECT_EQ(player->GetOnAirSourceControl()->GetItem(), secondItem);
}

TEST_F(PlayerControlTest, DestroyingAPlayerWaitsForItsBuild)
{
    TOwned<TGatedPlayer> player = NewPlayer<TGatedPlayer>();
    TGate gate;
    player->fGates = { { "Slow", &gate } };
    player->Open(NewItem("Slow"), {}, {});
    ASSERT_TRUE(gate.WaitEntered());
    // Copies of the shared pointers, because the player holding the originals is gone when they
    // are read.
    const std::shared_ptr<std::atomic<int>> done = player->fBuildsDone;
    const std::shared_ptr<std::atomic<bool>> going = player->fGoing;
    // The build ends only once the player has begun to go.
    std::thread opener([&] {
        // Runs on a thread of its own since the test's thread is blocked in reset(). If the flag
        // never came, the wait would fail the test and the gate would still open, so the build is
        // not left waiting.
        EXPECT_TRUE(testsupport::WaitFor([&] { return going->load(); }));
        gate.Open();
    });
    player.reset();
    // Read directly after reset() and without polling: the count can be relied on to be 1 only if
    // the destruction waited for the build.
    EXPECT_EQ(*done, 1);
    // The thread uses the gate and the flag by reference, so it must end before they go out of
    // scope.
    opener.join();
}

} // namespace
