// The playback control's model: its configuration, its players and routing, where new
// items go, the recycle bin, and its content operations with the default playlist files.

#include "PlaybackControlTestSupport.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaybackControlItemMetadata.h"
#include "playout/PlaylistContentDefaults.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/SourceControl.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace playbacktest;

namespace {

class PlaybackControlTest : public PlaybackFixture {
protected:
    Ref<TPlaybackControl> NewControl(std::int32_t iIndex = 0)
    {
        return Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), iIndex));
    }
    void Configure(const QString& iSection, const QString& iKey, std::int32_t iValue)
    {
        Config()->WriteInteger(QStringLiteral("Quorvane"), iSection, iKey, iValue);
    }
    // The control holds items with these titles, the first iDone of them played.
    void Fill(const Ref<TPlaybackControl>& iControl, const QStringList& iTitles, int iDone = 0)
    {
        TUpdateScope update(iControl.get());
        for (const QString& title : iTitles)
            iControl->Add(NewItem(title));
        for (int i = 0; i < iDone; ++i)
            iControl->GetMetadata(i)->SetState(pisPlayed);
    }
};

TEST_F(PlaybackControlTest, ConfigurationOfThePlaylistSection)
{
    struct TCase {
        const char* Name;
        std::int32_t PlayerCount; // -1: not configured
        bool RepeatMode;
        std::int32_t ExpectedPlayers;
        std::uint32_t ExpectedOptions;
    };
    const TCase cases[] = {
        { "defaults", -1, false, 2, 0x0C8F },
        { "no players", 0, false, 1, 0x0C8F },
        { "too many players", 20, false, 8, 0x0C8F },
        { "repeat mode only", 3, true, 3, 0x0C8F | 0x8000 },
    };
    std::int32_t index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case its own playlist and section.
        const QString section = QStringLiteral("Playlist%1").arg(++index);
        if (c.PlayerCount >= 0)
            Configure(section, QStringLiteral("PlayerCount"), c.PlayerCount);
        if (c.RepeatMode)
            Config()->WriteOnOff(
                QStringLiteral("Quorvane"), section, QStringLiteral("RepeatMode"), true);
        const Ref<TPlaybackControl> control = NewControl(index);
        EXPECT_EQ(control->GetPlayerCount(), c.ExpectedPlayers);
        EXPECT_EQ(control->GetOptions().Bits(), c.ExpectedOptions);
        EXPECT_EQ(control->GetMaxHistoryCount(), 3);
        EXPECT_EQ(control->GetPrebufferCount(), 5);
        EXPECT_EQ(control->GetNextItemsLimit(), 3);
        EXPECT_FALSE(control->GetAutomation());
        EXPECT_EQ(ExceptionText([&] { control->GetPlayer(c.ExpectedPlayers); }),
            QStringLiteral("Range check error"));
        EXPECT_EQ(
            ExceptionText([&] { control->GetPlayer(-1); }), QStringLiteral("Range check error"));
    }
}

TEST_F(PlaybackControlTest, FirstControlUsesIndexZeroForSectionsAndNodesAndOneForCommands)
{
    Configure(QStringLiteral("Playlist0"), QStringLiteral("MaxHistoryCount"), 7);
    Configure(QStringLiteral("Playlist0"), QStringLiteral("GracePeriod"), 4);
    Configure(QStringLiteral("Options"), QStringLiteral("NextLoggingLimit"), 0);
    const Ref<TPlaybackControl> control = NewControl(0);
    EXPECT_EQ(control->GetIndex(), 0);
    EXPECT_EQ(control->GetMaxHistoryCount(), 7);
    EXPECT_EQ(control->GetGracePeriod(), 4);
    EXPECT_EQ(control->GetNextItemsLimit(), 0);
    EXPECT_EQ(control->GetFirstPlayerDeviceID(), QStringLiteral("TEST:1"));
    EXPECT_EQ(control->GetPlayer(0)->GetDeviceConfigID(), QStringLiteral("Player0_0"));
    EXPECT_EQ(control->GetPlayer(1)->GetCommandID(), QStringLiteral("PLAYER 1-2"));
    EXPECT_EQ(control->GetDefaultPlaylistFilename(),
        QDir(fInstance.fDir.Path()).filePath("default0.qvp"));
}

TEST_F(PlaybackControlTest, AControlWhosePlayersCannotAllBeMadeLeavesNoneBehind)
{
    // Player 1 of playlist 0 exists already: its routing node is taken.
    TOwned<TOrdinaryPlayerControl> taken(
        NewObject<TOrdinaryPlayerControl>(Instance(), 0, 1, Ref<IMutex>()));
    EXPECT_EQ(ExceptionText([&] { NewControl(0); }),
        QStringLiteral("Duplicate audio routing node: Player0_1"));
    taken.reset();
    const Ref<TPlaybackControl> control = NewControl(0);
    EXPECT_EQ(control->GetPlayer(0)->GetDeviceConfigID(), QStringLiteral("Player0_0"));
}

TEST_F(PlaybackControlTest, NextIndexFollowsTheHistoryAndThePlayerMarkedNext)
{
    const Ref<TPlaybackControl> control = NewControl();
    Fill(control, { "A", "B", "C", "D", "E", "F", "G" }, 2);
    EXPECT_EQ(control->GetNextIndex(), 2);

    // A player holding F (its source fails to build: the item plays nothing) and marked
    // next: new items go before F. The update keeps the cycle (which marks only loaded
    // players next) away meanwhile.
    TUpdateScope update(control.get());
    TOrdinaryPlayerControl& player = control->DoGetPlayer(1);
    player.DoOpen(control->GetItem(5), control->GetMetadata(5), false, {});
    ASSERT_EQ(player.GetItem(), control->GetItem(5));
    EXPECT_EQ(control->GetNextIndex(), 6);
    player.SetIsNext(true);
    EXPECT_EQ(control->GetNextIndex(), 5);
    EXPECT_EQ(control->GetPlayerOfItem(control->GetItem(5)), 1);
    EXPECT_EQ(control->GetPlayerOfItem(control->GetItem(4)), -1);
    EXPECT_EQ(control->GetPlayerOfItem({}), -1);
    update.End();
}

// A bin that raises loses the places it was handed, but the control keeps none of them:
// else each place taken off the list from then on stayed in memory for good.
TEST_F(PlaybackControlTest, APlaceForARecycleBinThatRaisesIsNotKept)
{
    const Ref<TPlaybackControl> control = NewControl();
    Fill(control, { "A", "B", "C" });
    fInstance.fRecycleBinRaises = true;
    control->Delete(0);
    control->Delete(0);
    EXPECT_EQ(control->GetToRecycleBin()->GetCount(), 0);
    EXPECT_EQ(Titles(control), QStringList({ "C" }));
    fInstance.fRecycleBinRaises = false;
    control->Delete(0);
    EXPECT_EQ(Titles(fInstance.fRecycleBin), QStringList({ "C" }));
}

TEST_F(PlaybackControlTest, PlaybackStateOfAPlaceWithoutAPlayer)
{
    const Ref<TPlaybackControl> control = NewControl();
    Fill(control, { "A" });
    std::int32_t player = 5;
    double position = 5;
    EXPECT_EQ(control->GetItemPlaybackState(0, player, position), pbsNone);
    EXPECT_EQ(player, -1);
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(control->GetActivePlaylistItemMetadata(0));
    EXPECT_FALSE(control->GetSourceControl(0));
}

TEST_F(PlaybackControlTest, DeletedItemsReachTheRecycleBinClearedOnesDoNot)
{
    const Ref<TPlaybackControl> control = NewControl();
    Fill(control, { "A", "B", "C", "D" });
    control->Delete(1);
    EXPECT_EQ(Titles(fInstance.fRecycleBin), QStringList({ "B" }));
    {
        TUpdateScope update(control.get());
        control->Delete(0);
        control->Delete(0);
        // Until the cycle at the end of the update, they wait in the control.
        EXPECT_EQ(fInstance.fRecycleBin->GetCount(), 1);
    }
    EXPECT_EQ(Titles(fInstance.fRecycleBin), QStringList({ "A", "C", "B" }));
    EXPECT_EQ(control->GetToRecycleBin()->GetCount(), 0);

    control->Clear();
    EXPECT_EQ(control->GetCount(), 0);
    EXPECT_EQ(fInstance.fRecycleBin->GetCount(), 3);

    // Without the option nothing goes there; an item added back leaves the waiting list.
    Fill(control, { "E", "F" });
    control->SetOptions(
        TPlaybackControlOptions(DefaultPlaybackControlOptions).Exclude(plcoUseRecycleBin));
    control->Delete(0);
    EXPECT_EQ(fInstance.fRecycleBin->GetCount(), 3);
    control->SetOptions(DefaultPlaybackControlOptions);
    {
        TUpdateScope update(control.get());
        const Ref<IPlaylistItem> f = control->GetItem(0);
        control->Delete(0);
        control->Add(f);
    }
    EXPECT_EQ(fInstance.fRecycleBin->GetCount(), 3);
    EXPECT_EQ(Titles(control), QStringList({ "F" }));
}

TEST_F(PlaybackControlTest, SavingUntitledContentFailsAndChangesNothing)
{
    const Ref<TPlaybackControl> control = NewControl();
    Fill(control, { "A" });
    EXPECT_EQ(
        ExceptionText([&] { control->ContentSave(); }), QStringLiteral("Cannot save to Untitled"));
    EXPECT_TRUE(
        Supports<IUntitledPlaylistContentProvider>(control->GetContentInfo()->GetProvider()));
    EXPECT_EQ(control->GetCount(), 1);
    EXPECT_TRUE(control->GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally));
    // The update closed in spite of the error: the control can be changed again.
    control->Add(NewItem("B"));
    EXPECT_EQ(control->GetCount(), 2);
}

TEST_F(PlaybackControlTest, ContentFilesKeepTheModifiedFlagInStep)
{
    const Ref<TPlaybackControl> control = NewControl();
    const Ref<IPlaylistContentInfo> info = control->GetContentInfo();
    auto modified = [&] { return info->GetStatusFlags().Contains(pcsfModifiedLocally); };
    Fill(control, { "A", "B" });
    const QString path = Path("Show.qvp");
    control->ContentSaveAsFile(path, Storage<IPlaylistExporter>("qvp"), {});
    EXPECT_EQ(control->GetCurrentPlaylistFilename(), path);
    EXPECT_FALSE(modified());
    EXPECT_EQ(Titles(info->GetBaseContent()), QStringList({ "A", "B" }));

    control->Add(NewItem("C"));
    EXPECT_TRUE(modified());
    control->Delete(2);
    EXPECT_TRUE(modified());
    control->Add(NewItem("D"));
    control->ContentSave();
    EXPECT_FALSE(modified());

    control->ContentNew();
    EXPECT_EQ(control->GetCount(), 0);
    EXPECT_TRUE(Supports<IUntitledPlaylistContentProvider>(info->GetProvider()));
    EXPECT_EQ(control->GetCurrentPlaylistFilename(), QString());
    EXPECT_FALSE(modified());

    control->ContentLoadFile(path, Storage<IPlaylistImporter>("qvp"));
    EXPECT_EQ(Titles(control), QStringList({ "A", "B", "D" }));
    EXPECT_FALSE(modified());
    const Ref<IPlaylistContentProvider> provider = info->GetProvider();
    ASSERT_TRUE(provider->CanSaveContent());

    // A file that cannot be read leaves the content, the provider and the flag alone.
    EXPECT_FALSE(
        ExceptionText([&] { control->ContentLoadFile(Path("missing.qvp"), {}); }).isEmpty());
    EXPECT_EQ(Titles(control), QStringList({ "A", "B", "D" }));
    EXPECT_EQ(info->GetProvider(), provider);
    EXPECT_FALSE(modified());
}

// The list is compared with the base only when a stored change may have come: each kind of
// stored change still raises the flag, also after cycles that found nothing changed, and
// a change undone in the same update does not.
TEST_F(PlaybackControlTest, EveryKindOfStoredChangeRaisesTheModifiedFlag)
{
    struct TCase {
        const char* Name;
        std::function<void(const Ref<TPlaybackControl>&)> Change;
        bool Modified;
    };
    const TCase cases[] = {
        { "nothing", [](const Ref<TPlaybackControl>&) {}, false },
        { "item title", [](const auto& iList) { iList->GetItem(1)->SetTitle("X"); }, true },
        { "item attribute",
            [](const auto& iList) { iList->GetItem(0)->GetAttributes()->SetValue("Key", "V"); },
            true },
        { "item volume envelope",
            [](const auto& iList) { iList->GetItem(2)->GetVolumeEnvelope()->AddPoint(1, 0.5); },
            true },
        { "place state", [](const auto& iList) { iList->GetMetadata(1)->SetState(pisPlayed); },
            true },
        { "place flags",
            [](const auto& iList) {
                iList->GetMetadata(0)->SetFlags(TPlaylistItemFlags().Include(pifDummy));
            },
            true },
        { "place ID", [](const auto& iList) { iList->GetMetadata(2)->SetUniqueID("X"); }, true },
        { "insert", [this](const auto& iList) { iList->Insert(1, NewItem("X")); }, true },
        { "delete", [](const auto& iList) { iList->Delete(0); }, true },
        { "move", [](const auto& iList) { iList->Move(0, 2); }, true },
        { "list title", [](const auto& iList) { iList->SetTitle("Show"); }, true },
        { "list base time", [](const auto& iList) { iList->SetBaseTime(46000.5); }, true },
        { "title changed and back",
            [](const auto& iList) {
                iList->GetItem(1)->SetTitle("X");
                iList->GetItem(1)->SetTitle("B");
            },
            false },
        { "moved and back",
            [](const auto& iList) {
                iList->Move(0, 2);
                iList->Move(2, 0);
            },
            false },
    };
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<TPlaybackControl> control = NewControl();
        Fill(control, { "A", "B", "C" });
        control->ContentSaveAsFile(
            Path(QStringLiteral("Show%1.qvp").arg(++index)), Storage<IPlaylistExporter>("qvp"), {});
        const Ref<IPlaylistContentInfo> info = control->GetContentInfo();
        ASSERT_FALSE(info->GetStatusFlags().Contains(pcsfModifiedLocally));
        // Cycles with nothing changed come before the change.
        control->Invalidate();
        control->Invalidate();
        {
            TUpdateScope update(control.get());
            c.Change(control);
            update.End();
        }
        control->Invalidate();
        EXPECT_EQ(info->GetStatusFlags().Contains(pcsfModifiedLocally), c.Modified);
    }
}

TEST_F(PlaybackControlTest, DefaultPlaylistsOfSeveralControlsLoadAndSaveOneByOne)
{
    std::vector<Ref<IPlaybackControl>> controls;
    for (const QStringList& titles :
        { QStringList { "A", "B" }, QStringList { "C" }, QStringList { "D" } }) {
        const Ref<TPlaybackControl> control
            = NewControl(static_cast<std::int32_t>(controls.size()));
        Fill(control, titles);
        controls.emplace_back(control.get());
    }
    controls[1]->Add(NewItem("E"));
    ASSERT_TRUE(controls[1]->GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally));
    // default2.qvp cannot be written: that one fails, the others are saved.
    ASSERT_TRUE(QDir(fInstance.fDir.Path()).mkdir("default2.qvp"));
    SaveDefaultPlaylistContents(Instance(), controls);
    EXPECT_EQ(fInstance.fLog.Count(lcError, "Error saving default playlist 3: "), 1);
    EXPECT_TRUE(controls[1]->GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally));
    // Written through temporary files that are gone once the files are in place.
    EXPECT_EQ(QDir(fInstance.fDir.Path()).entryList({ "default*" }, QDir::Files | QDir::Hidden),
        QStringList({ "default0.qvp", "default1.qvp" }));
    ASSERT_TRUE(QDir(fInstance.fDir.Path()).rmdir("default2.qvp"));
    controls[2]->ContentSaveDefault();
    controls.clear();

    // default1.qvp is damaged: its control stays empty, the error is logged, the others load.
    const QByteArray damaged("<?xml version=\"1.0\"?><Playlist><PlaylistItem Class=");
    Write("default1.qvp", damaged);
    std::vector<Ref<IPlaybackControl>> loaded;
    for (std::int32_t p = 0; p < 3; ++p)
        loaded.emplace_back(NewControl(p).get());
    LoadDefaultPlaylistContents(Instance(), loaded);
    EXPECT_EQ(Titles(loaded[0]), QStringList({ "A", "B" }));
    EXPECT_EQ(loaded[1]->GetCount(), 0);
    EXPECT_EQ(Titles(loaded[2]), QStringList({ "D" }));
    EXPECT_EQ(fInstance.fLog.Count(lcError, "Error loading default playlist 2: "), 1);
    EXPECT_EQ(Read(Path("default1.qvp")), damaged);
    for (const Ref<IPlaybackControl>& control : loaded) {
        EXPECT_FALSE(control->GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally));
        EXPECT_TRUE(
            Supports<IUntitledPlaylistContentProvider>(control->GetContentInfo()->GetProvider()));
    }

    // Without a default file the content is empty, without an error.
    QFile::remove(Path("default0.qvp"));
    loaded[0]->ContentLoadDefault();
    EXPECT_EQ(loaded[0]->GetCount(), 0);
}

// The players on real tone files over the players' test instance (no recycle bin there).
class PlaybackPlayerTest : public playertest::PlayerFixture {
protected:
    Ref<IFactory> Factory() { return fFactory.Get(); }
    // A control of playlist 0 whose players load only what the test opens (they follow
    // the list, but no item type is theirs to auto-load) and that prebuffers nothing
    // behind the test's back.
    Ref<TPlaybackControl> NewControl()
    {
        fInstance.fConfig->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PrebufferCount"), 0);
        const Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), 0));
        for (std::int32_t n = 0; n < control->GetPlayerCount(); ++n)
            control->GetPlayer(n)->SetAutoLoadItemTypes({});
        control->SetOptions(
            TPlaybackControlOptions(DefaultPlaybackControlOptions).Exclude(plcoUseRecycleBin));
        return control;
    }

    TPlaylistFactory fFactory { fInstance };
};

TEST_F(PlaybackPlayerTest, RemovingAPlayingItemIsRefusedALoadedOneClosesItsPlayer)
{
    const Ref<TPlaybackControl> control = NewControl();
    const Ref<IPlaylistItem> a = NewItem("A");
    const Ref<IPlaylistItem> b = NewItem("B");
    control->Add(a);
    control->Add(b);
    const Ref<IPlaylistPlayerControl> player0 = control->GetPlayer(0);
    const Ref<IPlaylistPlayerControl> player1 = control->GetPlayer(1);
    player0->OpenSync(a, control->GetMetadata(0), {});
    player1->OpenSync(b, control->GetMetadata(1), {});
    ASSERT_EQ(player0->GetState(), psLoaded);
    ASSERT_EQ(player1->GetState(), psLoaded);
    player0->Start();
    ASSERT_EQ(player0->GetState(), psPlaying);

    std::int32_t player = -1;
    double position = -1;
    EXPECT_EQ(control->GetItemPlaybackState(0, player, position), pbsPlaying);
    EXPECT_EQ(player, 0);
    EXPECT_GE(position, 0);
    EXPECT_TRUE(control->IsPlaying());
    EXPECT_TRUE(control->GetItemPlaybackInfo(0).IsPlaying);
    EXPECT_EQ(control->GetItemPlaybackState(1, player, position), pbsBuffered);

    EXPECT_FALSE(control->Delete(0));
    EXPECT_EQ(player0->GetState(), psPlaying);
    EXPECT_TRUE(control->Delete(1));
    EXPECT_EQ(player1->GetState(), psEmpty);
    EXPECT_FALSE(player1->GetItem());
    EXPECT_EQ(Titles(control), QStringList({ "A" }));

    // Stopped is still busy: neither a delete nor a clear takes the item. (The update
    // holds the cycle back, which lets a stopped player go.)
    {
        TUpdateScope update(control.get());
        player0->Stop();
        ASSERT_EQ(player0->GetState(), psStopped);
        EXPECT_FALSE(control->Delete(0));
        control->Clear();
        EXPECT_EQ(Titles(control), QStringList({ "A" }));
        update.End();
    }
    // With AutoUnloadSTOP the cycle closes the stopped player and A is played.
    EXPECT_TRUE(testsupport::WaitFor([&] { return player0->GetState() == psEmpty; }));
    EXPECT_EQ(control->GetMetadata(0)->GetState(), pisPlayed);
    EXPECT_TRUE(control->Delete(0));
    EXPECT_EQ(control->GetCount(), 0);
}

TEST_F(PlaybackPlayerTest, ItemStatesMovesAndDetachedPlaybackRespectThePlayers)
{
    const Ref<TPlaybackControl> control = NewControl();
    for (const char* title : { "A", "B", "C", "D" })
        control->Add(NewItem(title));
    const Ref<IPlaylistPlayerControl> player0 = control->GetPlayer(0);
    const Ref<IPlaylistPlayerControl> player1 = control->GetPlayer(1);
    player0->OpenSync(control->GetItem(0), control->GetMetadata(0), {});
    player0->Start();
    player1->OpenSync(control->GetItem(2), control->GetMetadata(2), {});
    ASSERT_EQ(player1->GetState(), psLoaded);

    // A playing item cannot be marked done; a waiting one can, and back.
    control->SetItemState(control->GetItem(0), pisPlayed);
    EXPECT_EQ(control->GetMetadata(0)->GetState(), pisPlaying);
    control->SetItemState(control->GetItem(1), pisSkipped);
    EXPECT_EQ(control->GetMetadata(1)->GetState(), pisSkipped);
    // Waiting again from B on: the players loaded after it follow the list again.
    control->RecycleFrom(control->GetItem(1));
    EXPECT_EQ(control->GetMetadata(1)->GetState(), pisNormal);
    EXPECT_EQ(player1->GetState(), psEmpty);
    EXPECT_EQ(player0->GetState(), psPlaying);

    // A move over a loaded item closes its player, never the playing one.
    player1->OpenSync(control->GetItem(3), control->GetMetadata(3), {});
    ASSERT_EQ(player1->GetState(), psLoaded);
    control->Move(0, 3);
    EXPECT_EQ(player0->GetState(), psPlaying);
    EXPECT_EQ(player1->GetState(), psEmpty);
    EXPECT_EQ(Titles(control), QStringList({ "B", "C", "D", "A" }));

    // Skipping to D skips what lies before it except what a busy player holds.
    control->Move(3, 0);
    control->SkipTo(control->GetItem(3));
    EXPECT_EQ(control->GetMetadata(0)->GetState(), pisPlaying);
    EXPECT_EQ(control->GetMetadata(1)->GetState(), pisSkipped);
    EXPECT_EQ(control->GetMetadata(2)->GetState(), pisSkipped);

    // New items after a loaded one leave its player alone; one before it closes the
    // player, so the players load again in list order.
    player1->OpenSync(control->GetItem(3), control->GetMetadata(3), {});
    control->Add(NewItem("E"));
    EXPECT_EQ(player1->GetState(), psLoaded);
    EXPECT_EQ(control->GetMetadata(4)->GetStartTime(sttStarted), -1);
    control->Insert(3, NewItem("F"));
    EXPECT_EQ(player1->GetState(), psEmpty);
    EXPECT_EQ(player0->GetState(), psPlaying);

    // Detached playback: a source that plays on without a player, until released.
    TPlaybackDeviceSet devices;
    devices.Device = fInstance.GetPlaybackRouting()->GetPlaybackDevice("Player0_1");
    EXPECT_EQ(ExceptionText([&] {
        control->PlayItemDetached(Factory()->CreateDummyPlaylistItem(), devices);
    }),
        QStringLiteral("Item is not playable."));
    EXPECT_TRUE(control->GetBackgroundSources().empty());
    control->PlayItemDetached(NewItem("Jingle"), devices);
    ASSERT_EQ(control->GetBackgroundSources().size(), 1u);
    EXPECT_EQ(control->GetBackgroundSources()[0].PlayerIndex, -1);
    EXPECT_EQ(control->GetBackgroundSources()[0].SourceControl->GetState(), scsPlaying);
    control->ReleaseBackgroundSources();
    EXPECT_TRUE(control->GetBackgroundSources().empty());
}

TEST_F(PlaybackPlayerTest, PrebufferedSourceGoesWhenItsItemOrItsContentChanges)
{
    const Ref<TPlaybackControl> control = NewControl();
    const Ref<IPlaylistItem> item = NewItem("A");
    control->Add(item);
    TPlaybackDeviceSet devices;
    devices.Device = fInstance.GetPlaybackRouting()->GetPlaybackDevice("Player0_0");
    const Ref<ISourceControl> prebuffered(
        NewObject<TOnAirSourceControl>(Instance(), item, devices));
    control->GetActivePlaylistItemMetadata(0)->SetSourceControl(prebuffered);
    EXPECT_EQ(control->GetSourceControl(0), prebuffered);
    fInstance.GetMessageDispatcher()->PostMessage(control->GetMessageHandle(),
        NewMessage(item->GetObjectID(), QStringLiteral("PLAYLISTITEM_CHANGE"),
            { static_cast<qint64>(cdPIContent) }));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !control->GetSourceControl(0); }));

    // A parked control whose content changed goes as well.
    control->GetActivePlaylistItemMetadata(0)->SetSourceControl(prebuffered);
    fInstance.GetMessageDispatcher()->PostMessage(control->GetMessageHandle(),
        NewMessage(prebuffered->GetObjectID(), QStringLiteral("SOURCECONTROL_CONTENTCHANGE")));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !control->GetSourceControl(0); }));
}

TEST_F(PlaybackPlayerTest, ContentInfoChangesAreReportedByTheControl)
{
    const Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), 0));
    fMessages.Observe(Ref<IObservable>(static_cast<IPlaybackControl*>(control.get())));
    // The first edit marks the content modified: the content info changes.
    control->Add(NewItem("A"));
    EXPECT_TRUE(WaitForCount("PLAYBACKCONTROL_CONTENTINFOCHANGE", 1));
    control->Add(NewItem("B"));
    control->ContentNew();
    EXPECT_TRUE(WaitForCount("PLAYBACKCONTROL_CONTENTINFOCHANGE", 2));
}

TEST_F(PlaybackPlayerTest, TimesAreCalculatedFromNowInAutomationOrWithLiveBacktiming)
{
    const Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), 0));
    EXPECT_EQ(control->GetCalculationBaseTime(), 0);
    control->SetOptions(
        TPlaybackControlOptions(DefaultPlaybackControlOptions).Include(plcoLiveBacktiming));
    EXPECT_EQ(control->GetCalculationBaseTime(), fInstance.fNow);
    control->SetOptions(DefaultPlaybackControlOptions);
    control->SetAutomation(true);
    ASSERT_TRUE(control->GetAutomation());
    EXPECT_EQ(control->GetCalculationBaseTime(), fInstance.fNow);
}

} // namespace
