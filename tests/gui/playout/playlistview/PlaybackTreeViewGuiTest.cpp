// The playlist view on a real playback control: the rows follow the playlist after one
// batch of changes with the selection kept, backtiming alone does not synchronise, the
// underrun rows come and go with the underruns, each row's display state follows the
// metadata and the players, and a change made through the view leaves the control's cycle
// to the control's own thread.

#include "PlaylistViewTestSupport.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"

#include <QItemSelectionModel>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace playlistviewtest;

namespace {

constexpr TDateTime kHour = 1.0 / 24;

// The recycle bin, counting the lists handed to it on the GUI thread and on others.
class TThreadRecordingBin : public TRecycleBinPlaylist {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TThreadRecordingBin, TRecycleBinPlaylist>(
            "TThreadRecordingBin", Attributes());
        return sInfo;
    }
    using TRecycleBinPlaylist::TRecycleBinPlaylist;
    void InsertList(std::int32_t iIndex, const Ref<IBaseList>& iValue, bool iWithMetadata) override
    {
        ++(QThread::currentThread() == QApplication::instance()->thread() ? fGUIThreadFills
                                                                          : fOtherThreadFills);
        TRecycleBinPlaylist::InsertList(iIndex, iValue, iWithMetadata);
    }
    std::atomic<int> fGUIThreadFills { 0 };
    std::atomic<int> fOtherThreadFills { 0 };
};

class PlaybackTreeViewTest : public PlaylistViewFixture {
protected:
    // Posts a playlist change with the details to the view's queue, as the playlist does.
    void PostPlaylistChange(std::uint32_t iDetails)
    {
        fInstance.GetMessageDispatcher()->PostMessage(fView->MessageQueueHandle(),
            TBaseMessage::New(fControl->GetObjectID(), QStringLiteral("PLAYLIST_CHANGE"),
                { QVariant(static_cast<std::int32_t>(iDetails)) }));
    }
    Ref<IPlaylistPlayerControl> Player(int iIndex) { return fControl->GetPlayer(iIndex); }
};

} // namespace

TEST_F(PlaybackTreeViewTest, ContentChangesAppearAfterOneBatchWithTheSelectionKept)
{
    MakeControl();
    Fill({ "A", "B", "C", "D" });
    MakeView();
    ASSERT_EQ(RowTitles(), QStringList({ "A", "B", "C", "D" }));
    fView->SetFocusedNode(RowOf("C"), true);
    fView->SetSelected(RowOf("D"), true);
    const std::int64_t syncs = fView->SyncCount();

    // Three changes before the main thread looks: one batch, one synchronisation.
    fControl->Insert(0, Ref<IInterface>(NewItem("New").get()));
    fControl->Delete(fControl->IndexOf(Ref<IInterface>(fControl->GetItem(2).get())));
    fControl->Add(Ref<IInterface>(NewItem("Last").get()));
    ASSERT_EQ(PlaylistTitles(), QStringList({ "New", "A", "C", "D", "Last" }));
    ASSERT_TRUE(SettleUntil([&] { return RowTitles() == PlaylistTitles(); }));
    Settle();
    EXPECT_EQ(fView->SyncCount(), syncs + 1);
    EXPECT_EQ(fView->GetFocusedItem()->GetTitle(), QStringLiteral("C"));
    std::vector<QString> selected;
    for (TListTreeNode* node : fView->SelectedNodes())
        selected.push_back(fView->GetPlaylistNodeData(node)->Item->GetTitle());
    EXPECT_EQ(selected, std::vector<QString>({ "C", "D" }));
    EXPECT_EQ(fView->NodeOfItem(fControl->GetItem(0)), RowOf("New"));
    EXPECT_EQ(fView->GetFocusedIndex(), 2);

    // The selection as a playlist, and the neighbours of the focused row.
    EXPECT_EQ(playbacktest::Titles(fView->GetSelection()), QStringList({ "C", "D" }));
    EXPECT_EQ(playbacktest::Titles(fView->GetFocusedAndPrevious()), QStringList({ "A", "C" }));
    EXPECT_EQ(playbacktest::Titles(fView->GetFocusedAndNext()), QStringList({ "C", "D" }));
    std::int32_t index = -1;
    ASSERT_TRUE(fView->GetCurrentInsertionPoint(index));
    EXPECT_EQ(index, 2);
    ASSERT_TRUE(fView->GetInsertionIndex(RowOf("D"), dmBelow, index));
    EXPECT_EQ(index, 4);
    ASSERT_TRUE(fView->GetInsertionIndex(nullptr, dmNowhere, index));
    EXPECT_EQ(index, 5);

    // A removed focused row hands the focus on to the next row.
    fControl->Delete(2);
    ASSERT_TRUE(SettleUntil([&] { return RowTitles() == PlaylistTitles(); }));
    EXPECT_EQ(fView->GetFocusedItem()->GetTitle(), QStringLiteral("D"));
}

// Rows alternate by their place in the list: a place taken off the top gives each row after
// it the other skin, and the times recalculated alone keep the skins of the rows.
TEST_F(PlaybackTreeViewTest, RowsTakeTheSkinOfTheirPlaceWhenAPlaceAboveGoes)
{
    MakeControl();
    Fill({ "A", "B", "C" });
    for (const char* title : { "Tone 1", "Tone 2" })
        fControl->Add(Ref<IInterface>(NewToneItem(QString::fromLatin1(title)).get()));
    MakeView();
    const QStringList rows { "B", "C", "Tone 1", "Tone 2" };
    for (const QString& row : rows)
        fView->GetNodeSkin(RowOf(row));
    EXPECT_TRUE(DataOf("B").SkinOddPlace);
    EXPECT_FALSE(DataOf("C").SkinOddPlace);

    fControl->Delete(0);
    ASSERT_TRUE(SettleUntil([&] { return RowTitles() == PlaylistTitles(); }));
    Settle();
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].toStdString());
        fView->GetNodeSkin(RowOf(rows[i]));
        EXPECT_EQ(DataOf(rows[i]).SkinOddPlace, i % 2 == 1);
    }

    // The second tone's times move with the first one's length; its skin stays.
    ASSERT_TRUE(DataOf("Tone 2").SkinCacheValid);
    const TDateTime start = fControl->GetMetadata(3)->GetStartTime(sttCalculated);
    fControl->GetItem(2)->SetDuration(9);
    ASSERT_TRUE(SettleUntil(
        [&] { return fControl->GetMetadata(3)->GetStartTime(sttCalculated) != start; }));
    Settle();
    EXPECT_TRUE(DataOf("Tone 2").SkinCacheValid);
    EXPECT_TRUE(DataOf("Tone 2").HeightMeasured);
}

TEST_F(PlaybackTreeViewTest, BacktimingAloneRepaintsButDoesNotSynchronise)
{
    MakeControl();
    Fill({ "A", "B" });
    MakeView();
    const std::int64_t syncs = fView->SyncCount();
    {
        // A content change pending from earlier in the batch waits behind a backtiming-only
        // change at its end.
        QApplication::processEvents();
        PostPlaylistChange(0x1);
        PostPlaylistChange(0x8);
    }
    Settle();
    EXPECT_EQ(fView->SyncCount(), syncs);
    PostPlaylistChange(0x8);
    Settle();
    EXPECT_EQ(fView->SyncCount(), syncs);
    PostPlaylistChange(0x1 | 0x8);
    Settle();
    EXPECT_EQ(fView->SyncCount(), syncs + 1) << "the pending change is taken up now";
}

TEST_F(PlaybackTreeViewTest, UnderrunRowsStandInFrontOfTheWaitingItems)
{
    // Times count from the instance's clock (live backtiming); B waits for 12:00 after 58
    // minutes from 11:00: two minutes of underrun.
    fInstance.fNow = std::floor(Now()) + 11 * kHour;
    MakeControl(1u << plcoLiveBacktiming);
    {
        TUpdateScope update(fControl.get());
        fControl->Add(Ref<IInterface>(NewItem("A", 58 * 60).get()));
        const Ref<IPlaylistItem> b = NewItem("B", 60);
        b->SetTiming(timHard);
        b->SetFixTime(0.5);
        fControl->Add(Ref<IInterface>(b.get()));
        fControl->Add(Ref<IInterface>(NewItem("C", 60).get()));
    }
    ASSERT_NEAR(fControl->GetMetadata(1)->GetCalculatedDuration(cdtUnderrun), 120, 0.5);
    MakeView();
    EXPECT_EQ(RowTitles(), QStringList({ "A", "<underrun>", "B", "C" }));
    TListTreeNode* underrun = fView->NodeAt(1);
    EXPECT_EQ(HeightOf(underrun), 8 + 64 + 8);
    EXPECT_FALSE(fView->IsItemNode(underrun));
    std::int32_t index = -1;
    ASSERT_TRUE(fView->GetInsertionIndex(underrun, dmOnNode, index));
    EXPECT_EQ(index, 1) << "a drop on the underrun row lands in front of its item";

    // A gains three minutes: the underrun is gone, and so is its row.
    fControl->GetItem(0)->SetDuration(61 * 60);
    ASSERT_TRUE(SettleUntil([&] { return RowTitles() == QStringList({ "A", "B", "C" }); }));
    // And back.
    fControl->GetItem(0)->SetDuration(50 * 60);
    ASSERT_TRUE(SettleUntil([&] {
        return RowTitles() == QStringList({ "A", "<underrun>", "B", "C" });
    }));
    EXPECT_EQ(fView->NodeOfItem(fControl->GetItem(1)), RowOf("B"))
        << "underrun rows are never registered";
}

TEST_F(PlaybackTreeViewTest, DisplayStatesFollowTheMetadataAndThePlayers)
{
    MakeControl();
    Fill({ "Played", "Skipped", "Error", "Plain" });
    for (const char* title : { "Playing", "Loaded", "Done in player" })
        fControl->Add(Ref<IInterface>(NewToneItem(QString::fromLatin1(title)).get()));
    fControl->GetItem(2)->SetOptions(TPlaylistItemOptions { pioErrorCheckError });
    fControl->SetItemState(fControl->GetItem(0), pisPlayed);
    fControl->SetItemState(fControl->GetItem(1), pisSkipped);
    MakeView();
    struct TCase {
        const char* Title;
        TPlayerState State;
        std::int32_t Player;
    };
    auto check = [&](const std::vector<TCase>& iCases) {
        for (const TCase& c : iCases) {
            SCOPED_TRACE(c.Title);
            ASSERT_TRUE(RowOf(QString::fromLatin1(c.Title)));
            TPlaylistNodeData& data = DataOf(QString::fromLatin1(c.Title));
            ASSERT_TRUE(SettleUntil([&] {
                fView->UpdateNodeState(RowOf(QString::fromLatin1(c.Title)));
                return data.State == c.State && data.InPlayer == c.Player;
            })) << "state "
                << int(data.State) << " in player " << data.InPlayer;
        }
    };
    check({ { "Played", psPlayed, -1 }, { "Skipped", psSkipped, -1 }, { "Error", psError, -1 },
        { "Plain", psEmpty, -1 } });

    // Two players: one plays, the other holds an item loaded (the next player), then in PFL.
    Player(0)->OpenSync(fControl->GetItem(4), fControl->GetMetadata(4), {});
    Player(0)->Start();
    Player(1)->OpenSync(fControl->GetItem(5), fControl->GetMetadata(5), {});
    ASSERT_TRUE(SettleUntil([&] { return Player(1)->GetIsNext(); }));
    check({ { "Playing", psPlaying, 0 }, { "Loaded", psNext, 1 } });
    Player(1)->SetPFL(true);
    ASSERT_TRUE(SettleUntil([&] { return Player(1)->GetPFL(); }));
    check({ { "Loaded", psPFL, 1 } });
    Player(1)->SetPFL(false);
    Player(1)->Close();
    ASSERT_TRUE(SettleUntil([&] { return Player(1)->GetState() == psEmpty; }));
    check({ { "Loaded", psEmpty, -1 } });

    // A played item keeps its state in a player.
    Player(1)->OpenSync(fControl->GetItem(6), fControl->GetMetadata(6), {});
    ASSERT_EQ(Player(1)->GetItem(), fControl->GetItem(6));
    fControl->GetMetadata(6)->SetState(pisPlayed);
    check({ { "Done in player", psPlayed, 1 } });
}

TEST_F(PlaybackTreeViewTest, AVolumeChangeReinitialisesNoRowButOtherPlayerChangesDo)
{
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Loaded")).get()));
    MakeView();
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    TPlaylistNodeData& data = DataOf(QStringLiteral("Loaded"));
    ASSERT_TRUE(SettleUntil([&] {
        fView->UpdateNodeState(RowOf(QStringLiteral("Loaded")));
        return data.InPlayer == 0 && data.CacheValid;
    }));
    // A mark the row keeps until it is re-initialised, set once the messages of the load are
    // all handled.
    ASSERT_TRUE(SettleUntil([&] {
        data.State = psOverflow;
        Settle();
        fView->UpdateNodeState(RowOf(QStringLiteral("Loaded")));
        return data.State == psOverflow;
    }));

    Player(0)->SetVolume(0.5f);
    Settle();
    fView->UpdateNodeState(RowOf(QStringLiteral("Loaded")));
    EXPECT_EQ(data.State, psOverflow) << "a volume change re-initialised the row";

    Player(0)->SetEOFWarning(5);
    EXPECT_TRUE(SettleUntil([&] {
        fView->UpdateNodeState(RowOf(QStringLiteral("Loaded")));
        return data.State != psOverflow;
    })) << "a settings change of the player left the row alone";
}

TEST_F(PlaybackTreeViewTest, AStartedItemIsScrolledIntoViewWhenTheOptionSaysSo)
{
    MakeControl();
    {
        TUpdateScope update(fControl.get());
        for (int i = 0; i < 40; ++i)
            fControl->Add(
                Ref<IInterface>((i == 30 || i == 35 ? NewToneItem(QStringLiteral("Tone %1").arg(i))
                                                    : NewItem(QStringLiteral("Item %1").arg(i)))
                                    .get()));
    }
    MakeView(800, 300);
    const QRect viewport = fView->viewport()->rect();
    ASSERT_FALSE(fView->NodeRect(RowOf("Tone 30")).intersects(viewport));
    Player(0)->OpenSync(fControl->GetItem(30), fControl->GetMetadata(30), {});
    Player(0)->Start();
    ASSERT_TRUE(
        SettleUntil([&] { return fView->NodeRect(RowOf("Tone 30")).intersects(viewport); }));
    EXPECT_NEAR(fView->NodeRect(RowOf("Tone 30")).center().y(), viewport.center().y(), 32)
        << "centred";

    fView->SetOptions(fView->Options() - TPlaylistGUIOptions { plgoScrollIntoView });
    const QRect before = fView->NodeRect(RowOf("Tone 35"));
    Player(1)->OpenSync(fControl->GetItem(35), fControl->GetMetadata(35), {});
    Player(1)->Start();
    ASSERT_TRUE(SettleUntil([&] { return Player(1)->GetState() == psPlaying; }));
    Settle();
    EXPECT_EQ(fView->NodeRect(RowOf("Tone 35")).top(), before.top()) << "the view stays";
}

TEST_F(PlaybackTreeViewTest, TheTimeColumnsSpecialValues)
{
    // From 11:00: A runs 63 minutes, so B (before a hard 12:00) overflows.
    fInstance.fNow = std::floor(Now()) + 11 * kHour;
    MakeControl(1u << plcoLiveBacktiming);
    {
        TUpdateScope update(fControl.get());
        fControl->Add(Ref<IInterface>(NewItem("A", 63 * 60).get()));
        fControl->Add(Ref<IInterface>(NewItem("B", 60).get()));
        const Ref<IPlaylistItem> fixed = NewItem("Fixed", 60);
        fixed->SetTiming(timHard);
        fixed->SetFixTime(0.5);
        fControl->Add(Ref<IInterface>(fixed.get()));
        const Ref<IPlaylistItem> excluded = NewItem("Excluded", 60);
        excluded->SetTiming(timExcluded);
        fControl->Add(Ref<IInterface>(excluded.get()));
        const Ref<IPlaylistItem> padded = NewToneItem(QStringLiteral("Padded"));
        padded->SetPadding(5);
        fControl->Add(Ref<IInterface>(padded.get()));
    }
    MakeView();
    struct TCase {
        const char* Title;
        TDateTime Time;
    };
    const TCase cases[] = {
        { "A", fInstance.fNow },
        { "B", TPlaybackTreeView::kTimeOverflow },
        { "Fixed", std::floor(fInstance.fNow) + 0.5 },
        { "Excluded", TPlaybackTreeView::kTimeExcluded },
        { "Padded", TPlaybackTreeView::kTimePadding },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        TDateTime time = 0;
        ASSERT_TRUE(fView->GetItemTime(RowOf(QString::fromLatin1(c.Title)), time));
        EXPECT_NEAR(time, c.Time, 1.0 / 86400);
    }
}

TEST_F(PlaybackTreeViewTest, ClicksAndKeysSelectRowsAndTheExpandIconTogglesARow)
{
    MakeControl();
    Fill({ "A", "B", "C", "D", "E" });
    fControl->GetItem(3)->SetComment(QStringLiteral("A note"));
    MakeView();
    fView->setFocus();
    auto click = [&](const char* iTitle, Qt::KeyboardModifiers iModifiers = {}) {
        QTest::mouseClick(fView->viewport(), Qt::LeftButton, iModifiers,
            fView->NodeRect(RowOf(QString::fromLatin1(iTitle))).center());
    };
    auto selected = [&] {
        QStringList titles;
        for (TListTreeNode* node : fView->SelectedNodes())
            titles << fView->GetPlaylistNodeData(node)->Item->GetTitle();
        return titles;
    };
    click("B");
    EXPECT_EQ(selected(), QStringList({ "B" }));
    click("D", Qt::ControlModifier);
    EXPECT_EQ(selected(), QStringList({ "B", "D" }));
    click("E", Qt::ShiftModifier);
    EXPECT_EQ(selected(), QStringList({ "D", "E" }));
    QTest::keyClick(fView->viewport(), Qt::Key_Up);
    EXPECT_EQ(selected(), QStringList({ "D" }));
    EXPECT_EQ(fView->GetFocusedItem()->GetTitle(), QStringLiteral("D"));
    QTest::keyClick(fView->viewport(), Qt::Key_Home);
    EXPECT_EQ(fView->GetFocusedItem()->GetTitle(), QStringLiteral("A"));

    // D has a comment: an expand icon, collapsed at first; a click on it shows the comment.
    TPlaylistNodeData& d = DataOf("D");
    ASSERT_TRUE(d.CanExpand);
    EXPECT_FALSE(d.Expanded);
    EXPECT_TRUE(DataOf("A").Expanded) << "a row without content counts as expanded";
    Settle();
    ASSERT_FALSE(d.ExpandIconRect.isEmpty());
    const int collapsed = HeightOf(RowOf("D"));
    QTest::mouseClick(fView->viewport(), Qt::LeftButton, {},
        fView->NodeRect(RowOf("D")).topLeft() + d.ExpandIconRect.center());
    EXPECT_TRUE(d.Expanded);
    EXPECT_GT(HeightOf(RowOf("D")), collapsed);
}

TEST_F(PlaybackTreeViewTest, ADeleteThroughTheViewLeavesTheCycleToTheControlsThread)
{
    // The cycle hands removed items to the recycle bin: a bin that notes the threads that
    // fill it tells where the cycle ran.
    fInstance.fRecycleBin = Ref<IRecycleBinPlaylist>(NewObject<TThreadRecordingBin>(&fInstance));
    auto* bin = static_cast<TThreadRecordingBin*>(fInstance.fRecycleBin.get());
    MakeControl(1u << plcoUseRecycleBin);
    Fill({ "A", "B" });
    MakeView();

    fView->SetFocusedNode(RowOf("B"), true);
    QTest::keyClick(fView.get(), Qt::Key_Delete);
    EXPECT_EQ(PlaylistTitles(), QStringList({ "A" })) << "the delete is done when the call returns";
    ASSERT_TRUE(SettleUntil([&] { return bin->GetCount() == 1; }));
    EXPECT_EQ(bin->fGUIThreadFills.load(), 0) << "the cycle ran on the GUI thread";
    EXPECT_EQ(bin->fOtherThreadFills.load(), 1);
}

TEST_F(PlaybackTreeViewTest, AutomationNextFromTheViewLeavesItsCycleToTheControlsThread)
{
    // A removal made in the same update as the key press waits for the cycle that
    // AUTOMATION NEXT starts, so the bin tells where that cycle ran.
    fInstance.fRecycleBin = Ref<IRecycleBinPlaylist>(NewObject<TThreadRecordingBin>(&fInstance));
    auto* bin = static_cast<TThreadRecordingBin*>(fInstance.fRecycleBin.get());
    MakeControl(1u << plcoUseRecycleBin);
    Fill({ "A", "B", "C" });
    fControl->SetAutomation(true);
    MakeView();
    fView->SetOptions(fView->Options().Include(plgoSpacebarAutomationNext));

    {
        TUpdateScope update(fControl.get());
        fControl->Delete(2);
        QTest::keyClick(fView.get(), Qt::Key_Space);
        update.End();
    }
    ASSERT_TRUE(SettleUntil([&] { return bin->GetCount() == 1; }));
    EXPECT_EQ(bin->fGUIThreadFills.load(), 0) << "the cycle ran on the GUI thread";
    EXPECT_EQ(bin->fOtherThreadFills.load(), 1);
}
