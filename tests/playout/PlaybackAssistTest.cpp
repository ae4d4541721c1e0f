// Assist mode of a playback control on manual-clock outputs with real tone files: the
// players' requests (start, stop within the grace period, close into the history,
// opening by hand), starting the next loaded player, swapping, the link flags and the
// link chain, and prebuffering the next items.

#include "PlaybackControlTestSupport.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaybackLinks.h"

#include "playlist/AutoHookContainerPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"
#include "support/Gate.h"

#include <atomic>

using namespace playertest;
using playbacktest::Titles;
using playbacktest::TPlaylistFactory;

namespace {

class PlaybackAssistTest : public PlayerFixture {
protected:
    ~PlaybackAssistTest() override { fControl = nullptr; }

    Ref<IFactory> Factory() { return fFactory.Get(); }
    void Configure(const QString& iSection, const QString& iKey, std::int32_t iValue)
    {
        fInstance.fConfig->WriteInteger(QStringLiteral("Quorvane"), iSection, iKey, iValue);
    }
    // The control of playlist 0; without prebuffering unless iPrebuffer.
    TPlaybackControl& MakeControl(std::int32_t iPrebuffer = 0)
    {
        Configure(QStringLiteral("Playlist0"), QStringLiteral("PrebufferCount"), iPrebuffer);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
        return *fControl;
    }
    Ref<IPlaylistItem> Add(const QString& iTitle, TPlaylistItemOptions iOptions = {})
    {
        Ref<IPlaylistItem> item = NewItem(iTitle);
        item->SetOptions(iOptions);
        fControl->Add(item);
        return item;
    }
    Ref<IPlaylistPlayerControl> Player(std::int32_t iIndex) { return fControl->GetPlayer(iIndex); }
    QString ItemOf(std::int32_t iPlayer)
    {
        const Ref<IPlaylistItem> item = Player(iPlayer)->GetItem();
        return item ? item->GetTitle() : QString();
    }
    bool Loaded(std::int32_t iPlayer, const QString& iTitle)
    {
        return testsupport::WaitFor(
            [&] { return Player(iPlayer)->GetState() == psLoaded && ItemOf(iPlayer) == iTitle; });
    }
    TPlaylistItemState StateOf(std::int32_t iIndex)
    {
        return fControl->GetMetadata(iIndex)->GetState();
    }

    // A mark per place: 'x' when a prebuffered control is parked there, '-' when not.
    QString Parked()
    {
        QString text;
        for (std::int32_t i = 0; i < fControl->GetCount(); ++i)
            text += fControl->GetSourceControl(i) ? u'x' : u'-';
        return text;
    }
    void AddTitled(int iCount)
    {
        TUpdateScope update(fControl.get());
        for (int i = 0; i < iCount; ++i)
            Add(QStringLiteral("T%1").arg(i));
        update.End();
    }

    TPlaylistFactory fFactory { fInstance };
    Ref<TPlaybackControl> fControl;
};

TEST_F(PlaybackAssistTest, AStopWithinTheGracePeriodTakesTheStartBack)
{
    Configure(QStringLiteral("Playlist0"), QStringLiteral("GracePeriod"), 1);
    MakeControl();
    Add("A");
    Add("B");
    ASSERT_TRUE(Loaded(0, "A"));
    ASSERT_TRUE(Loaded(1, "B"));

    Player(0)->Start();
    ASSERT_EQ(Player(0)->GetState(), psPlaying);
    EXPECT_EQ(StateOf(0), pisPlaying);
    Player(0)->Stop();
    EXPECT_EQ(Player(0)->GetState(), psLoaded) << "reset, ready to start again";
    EXPECT_EQ(StateOf(0), pisNormal);

    // Past the grace period the stop stands, and AutoUnloadSTOP closes A as played.
    Player(0)->Start();
    ASSERT_EQ(Player(0)->GetState(), psPlaying);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return Player(0)->GetOnAirSourceControl()->GetPlaybackDuration() > 1.05; },
        std::chrono::seconds(20)))
        << "played for " << Player(0)->GetOnAirSourceControl()->GetPlaybackDuration() << " s";
    Player(0)->Stop();
    EXPECT_TRUE(testsupport::WaitFor([&] { return StateOf(0) == pisPlayed; }));
    // The freed player loads the next waiting item: C.
    Add("C");
    EXPECT_TRUE(Loaded(0, "C"));
}

TEST_F(PlaybackAssistTest, ClosingPutsItemsIntoTheHistoryAsTheOptionsSay)
{
    auto on = [this](const char* iSection, const char* iKey) {
        fInstance.fConfig->WriteOnOff(
            QStringLiteral("Quorvane"), QLatin1String(iSection), QLatin1String(iKey), true);
    };
    on("Player0_0", "HistoryOnCloseLoaded");
    on("Player0_0", "AutoLoadSingle");
    on("Player0_1", "AutoLoadSingle");
    MakeControl();
    Add("A");
    Add("B");
    ASSERT_TRUE(Loaded(0, "A"));
    EXPECT_EQ(Player(1)->GetState(), psEmpty) << "with AutoLoadSingle one player is loaded";
    Player(0)->Close();
    EXPECT_EQ(StateOf(0), pisSkipped) << "closed loaded, never started";
    EXPECT_TRUE(Loaded(0, "B") || Loaded(1, "B"));
}

TEST_F(PlaybackAssistTest, TheNextLoadedPlayerStartsAndPlayersSwapTheirItems)
{
    MakeControl();
    // Places 0 to 2 do not play; the players load places 3 and 4.
    for (const char* title : { "X", "Y", "Z" }) {
        const Ref<IPlaylistItem> dummy = Factory()->CreateDummyPlaylistItem();
        dummy->SetTitle(title);
        fControl->Add(dummy);
    }
    Add("D");
    Add("E");
    ASSERT_TRUE(Loaded(0, "D"));
    ASSERT_TRUE(Loaded(1, "E"));
    fControl->SwapPlayers(0, 1);
    EXPECT_EQ(ItemOf(0), "E");
    EXPECT_EQ(ItemOf(1), "D");
    for (const auto& [a, b] : { std::pair { 0, 0 }, { -1, 1 }, { 0, 2 } }) {
        fControl->SwapPlayers(a, b);
        EXPECT_EQ(ItemOf(0), "E");
    }
    // Player 2 holds the item with the lower index (3): it starts.
    fControl->AssistNext();
    EXPECT_EQ(Player(1)->GetState(), psPlaying);
    EXPECT_EQ(Player(0)->GetState(), psLoaded);
    EXPECT_EQ(StateOf(3), pisPlaying);
    fControl->SwapPlayers(0, 1);
    EXPECT_EQ(ItemOf(0), "E") << "no swap while a player plays";

    // In automation the players' own starts are ignored.
    fControl->SetAutomation(true);
    fControl->AssistNext();
    Player(0)->Start();
    EXPECT_NE(Player(0)->GetState(), psPlaying);
}

TEST_F(PlaybackAssistTest, ItemsFromOutsideAreCopiedInAndLinkSlavesNotOpenedByHand)
{
    MakeControl();
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    Add("A", { pioLinked });
    Add("B");
    // B follows the linked A: it is a slave, for no player to open.
    EXPECT_TRUE(fControl->GetMetadata(1)->GetStatusFlags().Contains(pisfLinkSlave));
    EXPECT_EQ(ExceptionText([&] { Player(1)->OpenSync(fControl->GetItem(1), {}, {}); }),
        QStringLiteral("Cannot open item."));
    EXPECT_EQ(Player(1)->GetState(), psEmpty);

    // A file from a browser: a copy goes to the next index and is loaded.
    const Ref<IPlaylistItem> outside = NewItem("Outside");
    Player(1)->OpenSync(outside, {}, {});
    ASSERT_EQ(Player(1)->GetState(), psLoaded);
    EXPECT_EQ(Titles(Ref<IPlaylist>(fControl.get())), QStringList({ "Outside", "A", "B" }));
    EXPECT_NE(Player(1)->GetItem(), outside);
    EXPECT_EQ(Player(1)->GetItem(), fControl->GetItem(0));
}

TEST_F(PlaybackAssistTest, LinkFlags)
{
    struct TPlace {
        const char* Title;
        bool Linked;
        bool Padded;
        bool Played;
        // c: in a link chain, s: link slave, p: padded slave.
        const char* Flags;
    };
    struct TCase {
        const char* Name;
        std::vector<TPlace> Places;
    };
    const TCase cases[] = {
        { "two chains",
            { { "A", true, false, false, "" }, { "B", false, false, false, "cs" },
                { "C", true, false, false, "" }, { "D", false, false, false, "cs" },
                { "E", false, false, false, "" } } },
        { "a done place does not break the chain",
            { { "A", true, false, false, "" }, { "P", false, false, true, "" },
                { "B", false, false, false, "cs" } } },
        { "a padded linked item is a slave itself",
            { { "P", true, true, false, "sp" }, { "X", false, false, false, "c" } } },
        { "a chain through a padded item",
            { { "A", true, false, false, "" }, { "P", true, true, false, "csp" },
                { "X", false, false, false, "cs" } } },
    };
    MakeControl();
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fControl->Clear();
        {
            TUpdateScope update(fControl.get());
            for (const TPlace& place : c.Places) {
                const Ref<IPlaylistItem> item = Add(place.Title,
                    place.Linked ? TPlaylistItemOptions { pioLinked } : TPlaylistItemOptions {});
                if (place.Padded)
                    item->SetPadding(2);
                if (place.Played)
                    fControl->GetMetadataOfItem(item)->SetState(pisPlayed);
            }
            update.End();
        }
        for (std::int32_t i = 0; i < fControl->GetCount(); ++i) {
            const TPlaylistItemStatusFlags flags = fControl->GetMetadata(i)->GetStatusFlags();
            QString text;
            if (flags.Contains(pisfInLinkChain))
                text += u'c';
            if (flags.Contains(pisfLinkSlave))
                text += u's';
            if (flags.Contains(pisfLinkSlavePadded))
                text += u'p';
            EXPECT_EQ(text, QLatin1String(c.Places[static_cast<std::size_t>(i)].Flags))
                << c.Places[static_cast<std::size_t>(i)].Title;
        }
    }
}

// A list worked out with nothing linked follows an item linked later, and its next cycle
// undoes link flags written by hand where nothing is linked.
TEST_F(PlaybackAssistTest, LinkFlagsFollowAnItemLinkedLaterAndFlagsWrittenByHand)
{
    MakeControl();
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    const Ref<IPlaylistItem> a = Add("A");
    Add("B");
    auto slave
        = [this] { return fControl->GetMetadata(1)->GetStatusFlags().Contains(pisfLinkSlave); };
    EXPECT_FALSE(slave());
    a->SetOptions({ pioLinked });
    EXPECT_TRUE(testsupport::WaitFor(slave));
    a->SetOptions({});
    EXPECT_TRUE(testsupport::WaitFor([&] { return !slave(); }));
    const Ref<IPlaylistItemMetadata> b = fControl->GetMetadata(1);
    b->SetStatusFlags(b->GetStatusFlags().Include(pisfLinkSlave));
    // The next cycle takes them off.
    fControl->UpdateBacktiming();
    EXPECT_TRUE(testsupport::WaitFor([&] { return !slave(); }));
}

// An automatic hook container put into a list that had none is filled with the music after
// it once the cycle has run.
TEST_F(PlaybackAssistTest, AnAutoHookContainerAddedLaterIsFilled)
{
    MakeControl();
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    for (const char* title : { "M1", "M2", "M3" })
        Add(title)->SetItemType(pitMusic);
    const Ref<IAutoHookContainerPlaylistItem> hook(static_cast<IAutoHookContainerPlaylistItem*>(
        NewObject<TAutoHookContainerPlaylistItem>(Instance())));
    hook->SetCount(2);
    fControl->Insert(0, Ref<IInterface>(static_cast<IPlaylistItem*>(hook.get())));
    EXPECT_TRUE(testsupport::WaitFor([&] { return hook->GetPlaylist()->GetCount() == 2; }));
    EXPECT_EQ(Titles(hook->GetPlaylist()), QStringList({ "M1", "M2" }));
}

TEST_F(PlaybackAssistTest, TheLinkSlaveStartsInTheSamePlayer)
{
    MakeControl();
    Add("A", { pioLinked });
    Add("B");
    Add("C");
    ASSERT_TRUE(Loaded(0, "A"));
    ASSERT_TRUE(Loaded(1, "C")) << "the slave B is not auto-loaded";
    Player(0)->Start();
    // A ends: B opens and starts in A's player, A is played.
    fDevice1->PlaySeconds(kFileSeconds + 0.2);
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return ItemOf(0) == "B" && Player(0)->GetState() == psPlaying; }));
    EXPECT_EQ(StateOf(0), pisPlayed);
    EXPECT_EQ(StateOf(1), pisPlaying);
}

TEST_F(PlaybackAssistTest, TheNextItemsArePrebufferedUpToTheCount)
{
    // Builds wait at the gate when the test wants them to.
    TGate gate;
    std::atomic<bool> gated { false };
    std::atomic<int> builds { 0 };
    fDevice1->fOnBuild = [&](const Ref<IPlaylistItem>&) {
        ++builds;
        if (gated.exchange(false))
            gate.Wait();
    };
    MakeControl(5);
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    {
        TUpdateScope update(fControl.get());
        for (int i = 0; i < 10; ++i)
            Add(QStringLiteral("T%1").arg(i),
                i == 2 ? TPlaylistItemOptions { pioNoPrebuffering } : TPlaylistItemOptions {});
        update.End();
    }
    auto parked = [&] { return Parked(); };
    // T2 is passed over and does not count.
    EXPECT_TRUE(testsupport::WaitFor([&] { return parked() == "xx-xxx----"; }))
        << parked().toStdString();

    // T0 starts in a player, which takes its control over: T6 is built.
    Player(0)->OpenSync(fControl->GetItem(0), {}, {});
    Player(0)->Start();
    ASSERT_EQ(Player(0)->GetState(), psPlaying);
    EXPECT_TRUE(testsupport::WaitFor([&] { return parked() == "-x-xxxx---"; }))
        << parked().toStdString();

    // T7 is edited while its control is built: the result goes, the next turn builds again.
    const int before = builds.load();
    gated = true;
    fControl->SetItemState(fControl->GetItem(1), pisPlayed);
    ASSERT_TRUE(gate.WaitEntered());
    fControl->GetItem(7)->SetCuePosition(ptCueIn, 0.5);
    gate.Open();
    EXPECT_TRUE(testsupport::WaitFor([&] { return parked() == "---xxxxx--"; }))
        << parked().toStdString();
    EXPECT_EQ(builds.load(), before + 2);
}

TEST_F(PlaybackAssistTest, ASlowBuildCountsWhileTheNextPlacesAreBuilt)
{
    TGate gate;
    std::atomic<bool> beyondTheCount { false };
    fDevice1->fOnBuild = [&](const Ref<IPlaylistItem>& iItem) {
        const QString title = iItem->GetTitle();
        if (title >= "T3")
            beyondTheCount = true;
        if (title == "T0")
            gate.Wait();
    };
    MakeControl(3);
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    AddTitled(6);
    // T0's build stalls past the thread's wait: T1 and T2 are built meanwhile, and the
    // stalled build fills the count, so T3 never is.
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_TRUE(testsupport::WaitFor([&] { return Parked() == "-xx---"; }))
        << Parked().toStdString();
    gate.Open();
    EXPECT_TRUE(testsupport::WaitFor([&] { return Parked() == "xxx---"; }))
        << Parked().toStdString();
    EXPECT_FALSE(beyondTheCount.load());
}

TEST_F(PlaybackAssistTest, AMissingFileIsWarnedAboutOnce)
{
    MakeControl(5);
    for (std::int32_t n = 0; n < 2; ++n)
        Player(n)->SetAutoLoadItemTypes({});
    Ref<TFilePlaylistItem> missing(NewObject<TFilePlaylistItem>(Instance()));
    missing->SetFilename(fDir.File(QStringLiteral("missing.wav")));
    missing->SetTitle(QStringLiteral("Missing"));
    fControl->Add(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(missing.get())));
    Add("A");
    EXPECT_TRUE(testsupport::WaitFor([&] { return fControl->GetSourceControl(1) != nullptr; }));
    EXPECT_TRUE(fControl->GetMetadata(0)->GetStatusFlags().Contains(pisfPrebufferError));
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Error prebuffering item \"Missing\": "), 1);
}

} // namespace
