// The upkeep steps of a playback control's cycle: repeat mode, the history clean-up, the
// list of the next items, which loaded player comes next, unpacking embedded playlists,
// and the default playlist file of a second playlist.

#include "PlaybackControlTestSupport.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlaylistUpkeep.h"

#include "playlist/AutoHookContainerMarkerPlaylistItem.h"
#include "playlist/AutoHookContainerPlaylistItem.h"

#include "core/UpdateScope.h"

#include <QDir>

using namespace playbacktest;

namespace {

// An embedded playlist item: a placeholder that holds a playlist.
class TEmbeddedStandIn : public TDummyPlaylistItem, public virtual IEmbeddedPlaylistPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TEmbeddedStandIn, TDummyPlaylistItem>(
            "TEmbeddedStandIn", Attributes());
        return sInfo;
    }
    // The playlist is created empty along with the item; a test fills it through GetPlaylist,
    // which hands out this same object each time.
    explicit TEmbeddedStandIn(const Ref<IInstanceData>& iInstance)
        : TDummyPlaylistItem(iInstance)
        , fPlaylist(InstanceFactory(iInstance)->CreatePlaylist())
    {
    }
    // The added interface is tried first. Any other request goes to the base class, whose result
    // is returned, so the item still answers as a dummy item.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IEmbeddedPlaylistPlaylistItem>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TDummyPlaylistItem::QueryInterface(iIID, oObject);
    }
    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }

private:
    Ref<IPlaylist> fPlaylist;
};

// The tests share one pattern: NewControl sets the options, Fill adds items and states in one
// update, and the cycle at its end does the upkeep. Titles and States then read back the result in
// order.
class PlaylistUpkeepTest : public PlaybackFixture {
protected:
    // Options are set while the control is still empty, so the first cycle that sees items already
    // runs under them.
    Ref<TPlaybackControl> NewControl(TPlaybackControlOptions iOptions, std::int32_t iIndex = 0)
    {
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(Instance(), iIndex));
        control->SetOptions(iOptions);
        return control;
    }
    // Fills the control in one update: each title with its state ('p' played, 's'
    // skipped, '-' waiting); the cycle runs at its end.
    void Fill(
        const Ref<TPlaybackControl>& iControl, const QStringList& iTitles, const QString& iStates)
    {
        // Without this scope a cycle could run after the first Add, while the item still counts as
        // waiting, and the states would come too late. iStates needs a character for each title;
        // any character other than '-' and 'p' means skipped.
        TUpdateScope update(iControl.get());
        for (int i = 0; i < iTitles.size(); ++i) {
            iControl->Add(NewItem(iTitles[i]));
            const QChar state = iStates[i];
            if (state != u'-')
                iControl->GetMetadata(iControl->GetCount() - 1)
                    ->SetState(state == u'p' ? pisPlayed : pisSkipped);
        }
        update.End();
    }
    // The reverse of Fill's notation: any state other than played or skipped reads as '-'.
    static QString States(const Ref<TPlaybackControl>& iControl)
    {
        QString states;
        for (std::int32_t i = 0; i < iControl->GetCount(); ++i) {
            const TPlaylistItemState state = iControl->GetMetadata(i)->GetState();
            states += state == pisPlayed ? u'p' : state == pisSkipped ? u's' : u'-';
        }
        return states;
    }
    // Automation is on in each set built here, so Options({}) is not an empty set.
    static TPlaybackControlOptions Options(std::initializer_list<TPlaybackControlOption> iOn)
    {
        TPlaybackControlOptions options = TPlaybackControlOptions { plcoAllowAutomation };
        for (TPlaybackControlOption option : iOn)
            options.Include(option);
        return options;
    }
};

TEST_F(PlaylistUpkeepTest, RepeatModeAndHistoryCleanUp)
{
    struct TCase {
        const char* Name;
        TPlaybackControlOptions Options;
        std::int32_t MaxHistory;
        QStringList Titles;
        QString States;
        QStringList ExpectedTitles;
        QString ExpectedStates;
    };
    const QStringList abcde { "A", "B", "C", "D", "E" };
    // In the first case A and B are done at the top, so they move behind C and wait again: C, A,
    // B. With "-p-" the waiting A stands first, so the played B is left alone. In "p-s-s" with a
    // limit of 1 there are three done items, A, C and E; without Top the older two go and E stays.
    // With Top only A goes, since B is waiting. A is removed although it is the only done item
    // above B, so done items further down count towards the limit too.
    const TCase cases[] = {
        { "repeat: done items go to the end", Options({ plcoRepeatMode }), 3, { "A", "B", "C" },
            "pp-", { "C", "A", "B" }, "---" },
        { "repeat: all done keeps the order", Options({ plcoRepeatMode }), 3, { "A", "B", "C" },
            "pps", { "A", "B", "C" }, "---" },
        { "repeat: done places further down stay", Options({ plcoRepeatMode }), 3,
            { "A", "B", "C" }, "-p-", { "A", "B", "C" }, "-p-" },
        { "repeat mode cleans up nothing",
            Options({ plcoRepeatMode, plcoCleanUpHistory, plcoCleanUpHistoryTop }), 0,
            { "A", "B", "C" }, "-pp", { "A", "B", "C" }, "-pp" },
        { "history of three keeps the last three", Options({ plcoCleanUpHistory }), 3, abcde,
            "ppppp", { "C", "D", "E" }, "ppp" },
        { "history of none keeps none", Options({ plcoCleanUpHistory }), 0, abcde, "ppppp", {},
            "" },
        { "without Top a skipped item below waiting ones goes", Options({ plcoCleanUpHistory }), 1,
            abcde, "p-s-s", { "B", "D", "E" }, "--s" },
        { "with Top the clean-up stops at the first waiting item",
            Options({ plcoCleanUpHistory, plcoCleanUpHistoryTop }), 1, abcde, "p-s-s",
            { "B", "C", "D", "E" }, "-s-s" },
        { "no clean-up without the option", Options({}), 0, abcde, "pp---", abcde, "pp---" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<TPlaybackControl> control = NewControl(c.Options);
        // Must come before Fill, whose cycle already applies the limit.
        control->SetMaxHistoryCount(c.MaxHistory);
        Fill(control, c.Titles, c.States);
        EXPECT_EQ(Titles(control), c.ExpectedTitles);
        EXPECT_EQ(States(control), c.ExpectedStates);
    }
}

TEST_F(PlaylistUpkeepTest, NextItemsPassOverDoneAndOverflowPlaces)
{
    const Ref<TPlaybackControl> control = NewControl(Options({}));
    Fill(control, { "A", "B", "C", "D", "E", "F" }, "p-----");
    // The expected lists below are worked out for three places, so the test ends here if the limit
    // is another.
    ASSERT_EQ(control->GetNextItemsLimit(), 3);
    {
        // The open update holds the cycle back, so the overflow flag and the times set by hand are
        // still there when the step is called directly. After End the cycle works out its own.
        TUpdateScope update(control.get());
        control->GetMetadata(2)->SetStatusFlags(
            control->GetMetadata(2)->GetStatusFlags() | TPlaylistItemStatusFlags { pisfOverflow });
        // Each place gets a different time, so a time taken from the wrong item would show up
        // below.
        for (std::int32_t i = 0; i < control->GetCount(); ++i)
            control->GetMetadata(i)->SetStartTime(sttCalculated, 0.5 + i / 1440.0);
        TPlaylistUpkeep(*control).UpdateNextItems();
        const Ref<IPlaylist> next = control->GetNextItems();
        // A is played and C has the overflow flag, so B, D and E fill the three places and F is
        // left out.
        EXPECT_EQ(Titles(next), QStringList({ "B", "D", "E" }));
        // The calculated time in the control must arrive as the expected time in the list. The
        // item is the key because positions differ: D is at 1 in the list but at 3 in the control.
        for (std::int32_t i = 0; i < next->GetCount(); ++i)
            EXPECT_DOUBLE_EQ(next->GetMetadata(i)->GetStartTime(sttExpected),
                control->GetMetadataOfItem(next->GetItem(i))->GetStartTime(sttCalculated));
        update.End();
    }
    // The copy handed out is the caller's: the control's list stays as it is.
    control->GetNextItems()->Clear();
    EXPECT_EQ(control->GetNextItems()->GetCount(), 3);

    // A container in the third place brings its first item along.
    const Ref<IPlaylistItem> container = Factory()->CreateContainerPlaylistItem();
    container->SetTitle("Container");
    for (const char* title : { "Inner 1", "Inner 2" }) {
        const Ref<IPlaylistItem> inner = Factory()->CreateSilencePlaylistItem();
        inner->SetTitle(title);
        Supports<IContainerPlaylistItem>(container)->GetPlaylist()->Add(inner);
    }
    // Index 3 is right behind A, B and C, which makes the container the third waiting item.
    control->Insert(3, container);
    // Four entries despite the limit of three: Inner 1 comes with its container without using up a
    // place, and Inner 2 is not listed.
    EXPECT_EQ(Titles(control->GetNextItems()), QStringList({ "B", "C", "Container", "Inner 1" }))
        << "the cycle's own times leave C without overflow";
}

TEST_F(PlaylistUpkeepTest, NoNextItemsWithALimitOfZero)
{
    // Written before the control is created, so the value is in place whenever the control reads
    // it.
    Config()->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("NextLoggingLimit"), 0);
    const Ref<TPlaybackControl> control = NewControl(Options({}));
    Fill(control, { "A", "B" }, "--");
    EXPECT_EQ(control->GetNextItems()->GetCount(), 0);
}

TEST_F(PlaylistUpkeepTest, EmbeddedPlaylistsUnpackWithOrWithoutADummy)
{
    for (const bool dummy : { false, true }) {
        SCOPED_TRACE(dummy ? "with dummy" : "without dummy");
        // The option is off at first: the item stays until the option is switched on.
        const Ref<TPlaybackControl> control = NewControl(Options({}));
        const Ref<IPlaylistItem> embedded(
            static_cast<IPlaylistItem*>(NewObject<TEmbeddedStandIn>(Instance())));
        embedded->SetTitle("Embedded");
        const Ref<IPlaylist> content
            = Supports<IEmbeddedPlaylistPlaylistItem>(embedded)->GetPlaylist();
        for (const char* title : { "X", "Y", "Z" })
            content->Add(NewItem(title));
        Fill(control, { "A" }, "-");
        control->Add(embedded);
        // The skipped state is there to be recognised later: with the dummy option it must still
        // be on the place that remains.
        control->GetMetadata(1)->SetState(pisSkipped);
        EXPECT_EQ(Titles(control), QStringList({ "A", "Embedded" }));

        TPlaybackControlOptions options = Options({ plcoAutoUnpackEmbeddedPlaylists });
        if (dummy)
            options.Include(plcoUnpackEmbeddedPlaylistsDummy);
        // Nothing but the options changes here, so switching the option on must itself bring about
        // the unpacking.
        control->SetOptions(options);
        if (dummy) {
            EXPECT_EQ(Titles(control), QStringList({ "A", "Embedded", "X", "Y", "Z" }));
            // The title stays at index 1, but the item there no longer holds a playlist, so it
            // cannot be unpacked again. It keeps the skipped state while X, Y and Z come in as
            // waiting.
            EXPECT_FALSE(Supports<IEmbeddedPlaylistPlaylistItem>(control->GetItem(1)));
            EXPECT_EQ(States(control), "-s---");
        } else {
            EXPECT_EQ(Titles(control), QStringList({ "A", "X", "Y", "Z" }));
        }
    }
}

TEST_F(PlaylistUpkeepTest, AutoHookContainersTakeTheMusicAfterThemOrAfterTheirMarker)
{
    // c: an auto hook container, m: its marker, M: music, J: a jingle, p: played music.
    struct TCase {
        const char* Name;
        // Titles are made from the upper-case letter and the position, so "cJMM" gives C0, J1, M2,
        // M3. A marker also gets an M title, but it is never among the expected ones.
        const char* Layout;
        // The titles each container hooks, in the order of the containers.
        std::vector<QStringList> Expected;
    };
    // In "cJMmMMMM" the marker is at 3, so M2 before it is passed by and M4 to M6 are taken. In
    // "cMcmMMM" the first container meets the second at 2 before any marker, so it starts right
    // behind itself with M1, then takes M4 and M5. The second container uses the marker at 3 and
    // takes M4 to M6, so the same item can be hooked by both.
    const TCase cases[] = {
        { "the first three music items", "cJMMMM", { { "M2", "M3", "M4" } } },
        { "after the marker", "cJMmMMMM", { { "M4", "M5", "M6" } } },
        { "done places are passed over", "cMpMMM", { { "M1", "M3", "M4" } } },
        { "a second container ends the search for a marker", "cMcmMMM",
            { { "M1", "M4", "M5" }, { "M4", "M5", "M6" } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<TPlaybackControl> control = NewControl(Options({}));
        // Emptied for each player before any item goes in, so that the result depends on the
        // layout alone.
        for (std::int32_t n = 0; n < control->GetPlayerCount(); ++n)
            control->GetPlayer(n)->SetAutoLoadItemTypes({});
        std::vector<Ref<IAutoHookContainerPlaylistItem>> containers;
        {
            // The containers look at what stands behind them, so the whole layout has to be in
            // place before the cycle runs.
            TUpdateScope update(control.get());
            const QString layout = QLatin1String(c.Layout);
            for (int i = 0; i < layout.size(); ++i) {
                Ref<IPlaylistItem> item;
                if (layout[i] == u'c') {
                    Ref<IAutoHookContainerPlaylistItem> container(
                        NewObject<TAutoHookContainerPlaylistItem>(Instance()));
                    // Kept in layout order, which is the order of the expected lists.
                    containers.push_back(container);
                    item = container;
                } else if (layout[i] == u'm') {
                    item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(
                        NewObject<TAutoHookContainerMarkerPlaylistItem>(Instance())));
                } else {
                    item = Factory()->CreateSilencePlaylistItem();
                    // Jingle and music are the same kind of silence item here; only the item type
                    // tells them apart.
                    item->SetItemType(layout[i] == u'J' ? pitJingle : pitMusic);
                }
                item->SetTitle(QStringLiteral("%1%2").arg(layout[i].toUpper()).arg(i));
                control->Add(item);
                // The control started empty, so the position in the layout is also the index in
                // the control.
                if (layout[i] == u'p')
                    control->GetMetadata(i)->SetState(pisPlayed);
            }
            update.End();
        }
        // Ends the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(containers.size(), c.Expected.size());
        for (std::size_t k = 0; k < containers.size(); ++k)
            EXPECT_EQ(Titles(containers[k]->GetPlaylist()), c.Expected[k]) << k;
    }
}

TEST_F(PlaylistUpkeepTest, SavingTheSecondDefaultLeavesTheModifiedFlag)
{
    // Index 1 is what puts the 1 into the file name expected below.
    const Ref<TPlaybackControl> control = NewControl(DefaultPlaybackControlOptions, 1);
    Fill(control, { "A", "B" }, "--");
    const Ref<IPlaylistContentInfo> info = control->GetContentInfo();
    // Filling the control has to set the flag first; otherwise finding it after the save would
    // prove nothing.
    ASSERT_TRUE(info->GetStatusFlags().Contains(pcsfModifiedLocally));
    control->ContentSaveDefault();
    EXPECT_TRUE(info->GetStatusFlags().Contains(pcsfModifiedLocally));
    // The pattern and the hidden files widen the search, so a default file under another name or a
    // leftover beginning with "default" would fail the test.
    EXPECT_EQ(QDir(fInstance.fDir.Path()).entryList({ "default*" }, QDir::Files | QDir::Hidden),
        QStringList({ "default1.qvp" }));
    // Loading the file again shows that both items were written, in their order.
    const Ref<IPlaylist> saved = Factory()->CreatePlaylistFromFile(Path("default1.qvp"));
    EXPECT_EQ(Titles(saved), QStringList({ "A", "B" }));
}

} // namespace
