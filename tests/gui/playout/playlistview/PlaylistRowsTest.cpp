// The rows presenter of the playlist view without a view or any widget: a host of its own
// answers the presenter's calls (fixed row heights, a count of the synchronisation
// brackets), on a real playback control. The rows follow the playlist with the focus and
// selection kept, underrun rows come and go with the underruns, and the geometry stacks
// the heights the host lays out.

#include "gui/playout/playlistview/PlaylistRows.h"
#include "gui/playout/playlistview/PlaylistViewHost.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "playout/PlaybackControlTestSupport.h"

#include "playout/PlaybackControl.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include "support/TestSupport.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

// A TDateTime counts in days, so an hour is 1/24 and noon is 0.5.
constexpr TDateTime kHour = 1.0 / 24;
// The two heights differ so that a row measured as the wrong kind shows up in the totals and in
// the hit tests.
constexpr int kItemHeight = 30;
constexpr int kUnderrunHeight = 10;

class TRowsHost : public IPlaylistRowsHost {
public:
    TRowsHost(const Ref<IInstanceData>& iInstance, const Ref<IPlaybackControl>& iControl)
        : fInstance(iInstance)
        , fControl(iControl)
    {
    }

    const Ref<IInstanceData>& Instance() const override { return fInstance; }
    const Ref<IPlaybackControl>& PlaybackControl() const override { return fControl; }
    const TPlaybackTreeViewSettings& Settings() const override { return fSettings; }
    const TPlaylistViewSkin& ViewSkin() const override { return fViewSkin; }
    const TNodeSkin& GetNodeSkin(TListTreeNode*) override { return fNodeSkin; }
    // Each call overwrites the one fLayout, so the returned reference describes this node only
    // until the next call. The height depends on the node type alone; the second argument is
    // ignored.
    const TNodeLayout& GetNodeLayout(TListTreeNode* iNode, int) override
    {
        const TPlaylistNodeData* data = TPlaylistRows::Data(iNode);
        fLayout.TotalHeight = data->NodeType == ntUnderrun ? kUnderrunHeight : kItemHeight;
        return fLayout;
    }
    int ContentWidth() const override { return 400; }
    void RepaintNode(TListTreeNode*) override { ++fRepaints; }
    // fOpenBrackets returns to 0 when every begin has met its end, while fBrackets counts the
    // brackets that were closed.
    void BeginRowChanges() override { ++fOpenBrackets; }
    void EndRowChanges() override
    {
        --fOpenBrackets;
        ++fBrackets;
    }

    // The fixture's stand-in handle, which outlives the host.
    const Ref<IInstanceData>& fInstance;
    Ref<IPlaybackControl> fControl;
    TPlaybackTreeViewSettings fSettings;
    TPlaylistViewSkin fViewSkin;
    TNodeSkin fNodeSkin;
    TNodeLayout fLayout;
    int fRepaints = 0;
    int fOpenBrackets = 0;
    int fBrackets = 0;
};

class PlaylistRowsTest : public ::testing::Test {
protected:
    PlaylistRowsTest()
    {
        fInstance.CreateServices();
        playbacktest::AddManualOutput(fInstance);
    }
    // Tears down against the order of construction: the rows refer to the host, the host holds the
    // control, and the control was created on the instance whose services go last.
    ~PlaylistRowsTest() override
    {
        fRows.reset();
        fHost.reset();
        fControl = nullptr;
        fInstance.ReleaseServices();
    }

    // Called by each test rather than by the constructor, because the options have to be known
    // when the control is set up. The extra options are raw bits, such as 1u <<
    // plcoLiveBacktiming, and are added to the defaults after plcoUseRecycleBin has been taken
    // out.
    void MakeRows(std::uint32_t iExtraOptions = 0)
    {
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
        fControl->SetOptions(TPlaybackControlOptions::FromBits(
            (DefaultPlaybackControlOptions - TPlaybackControlOptions { plcoUseRecycleBin }).Bits()
            | iExtraOptions));
        fHost = std::make_unique<TRowsHost>(
            Instance(), Ref<IPlaybackControl>(static_cast<IPlaybackControl*>(fControl.get())));
        // The rows take the host by reference, so it must exist before them and outlive them.
        fRows = std::make_unique<TPlaylistRows>(*fHost);
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> NewItem(const QString& iTitle, double iSeconds = 180)
    {
        const Ref<IPlaylistItem> item = fInstance.fFactory.Get()->CreateDummyPlaylistItem();
        TUpdateScope update(item.get());
        item->SetTitle(iTitle);
        item->SetDuration(iSeconds);
        return item;
    }
    void Add(const QStringList& iTitles)
    {
        // One update scope spans the whole loop, so the titles are added within a single update of
        // the control.
        TUpdateScope update(fControl.get());
        for (const QString& title : iTitles)
            fControl->Add(Ref<IInterface>(NewItem(title).get()));
    }
    // Lists the rows in display order. Underrun rows appear as a marker, which lets a test compare
    // their position together with the titles.
    QStringList Titles() const
    {
        QStringList titles;
        for (int row = 0; row < fRows->Count(); ++row) {
            const TPlaylistNodeData* data = TPlaylistRows::Data(fRows->At(row));
            titles << (data->NodeType == ntUnderrun ? QStringLiteral("<underrun>")
                                                    : data->Item->GetTitle());
        }
        return titles;
    }
    // Finds the first item row with the title, or nullptr. The node type is tested first, so the
    // item of an underrun row is never read.
    TListTreeNode* Row(const QString& iTitle) const
    {
        for (int row = 0; row < fRows->Count(); ++row) {
            const TPlaylistNodeData* data = TPlaylistRows::Data(fRows->At(row));
            if (data->NodeType == ntItem && data->Item->GetTitle() == iTitle)
                return fRows->At(row);
        }
        return nullptr;
    }
    // Reads the item of each selected row without looking at the node type, so it is meant for
    // selections made up of item rows.
    QStringList SelectedTitles() const
    {
        QStringList titles;
        for (int row = 0; row < fRows->Count(); ++row)
            if (fRows->Selection()->isRowSelected(row, QModelIndex()))
                titles << TPlaylistRows::Data(fRows->At(row))->Item->GetTitle();
        return titles;
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<TPlaybackControl> fControl;
    std::unique_ptr<TRowsHost> fHost;
    std::unique_ptr<TPlaylistRows> fRows;
};

} // namespace

TEST_F(PlaylistRowsTest, RowsFollowThePlaylistWithFocusAndSelectionKept)
{
    MakeRows();
    Add({ "A", "B", "C", "D" });
    fRows->Sync();
    ASSERT_EQ(Titles(), QStringList({ "A", "B", "C", "D" }));
    EXPECT_EQ(fHost->fBrackets, 1);
    QItemSelectionModel* selection = fRows->Selection();
    // Makes C the current row and the only selected one. The select call after it adds D without
    // moving the current index, so focus and selection can be checked apart.
    selection->setCurrentIndex(fRows->Model()->IndexOf(Row("C")),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection->select(
        fRows->Model()->IndexOf(Row("D")), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // Traced from A B C D: the insert gives New A B C D, deleting index 2 removes B, and moving
    // index 1 to 3 gives New C D A. C and D change their row numbers, so keeping them selected has
    // to follow the nodes and not the positions.
    fControl->Insert(0, Ref<IInterface>(NewItem("New").get()));
    fControl->Delete(2);
    fControl->Move(1, 3);
    fRows->Sync();
    // Checks the playlist itself first, so a failure in the rows below cannot come from a wrong
    // expectation about the edits.
    ASSERT_EQ(playbacktest::Titles(Ref<IPlaylist>(static_cast<IPlaylist*>(fControl.get()))),
        QStringList({ "New", "C", "D", "A" }));
    EXPECT_EQ(Titles(), QStringList({ "New", "C", "D", "A" }));
    EXPECT_EQ(SelectedTitles(), QStringList({ "C", "D" }));
    EXPECT_EQ(fRows->Model()->NodeOf(selection->currentIndex()), Row("C"));
    EXPECT_EQ(fRows->NodeOfItemID(fControl->GetItem(0)->GetObjectID()), Row("New"));
    // An item that was never added to the control has no node, and the lookup answers nullptr.
    EXPECT_EQ(fRows->NodeOfItemID(NewItem("elsewhere")->GetObjectID()), nullptr);
    // Three edits, one Sync, one more bracket: the changes to the rows are made together, and the
    // bracket is closed again.
    EXPECT_EQ(fHost->fBrackets, 2);
    EXPECT_EQ(fHost->fOpenBrackets, 0);

    // A removed focused row hands the focus on to the next row.
    fControl->Delete(1);
    fRows->Sync();
    EXPECT_EQ(Titles(), QStringList({ "New", "D", "A" }));
    EXPECT_EQ(fRows->Model()->NodeOf(selection->currentIndex()), Row("D"));
}

TEST_F(PlaylistRowsTest, UnderrunRowsAndGeometryFollowTheCalculatedTimes)
{
    // Live backtiming from 11:00: B waits for 12:00 after 58 minutes of A, two minutes of
    // underrun.
    fInstance.fNow = std::floor(Now()) + 11 * kHour;
    MakeRows(1u << plcoLiveBacktiming);
    {
        TUpdateScope update(fControl.get());
        // 58 minutes from 11:00 end at 11:58. B is fixed hard at 0.5, which is 12:00, and that
        // leaves a gap of 120 seconds.
        fControl->Add(Ref<IInterface>(NewItem("A", 58 * 60).get()));
        const Ref<IPlaylistItem> b = NewItem("B", 60);
        b->SetTiming(timHard);
        b->SetFixTime(0.5);
        fControl->Add(Ref<IInterface>(b.get()));
        fControl->Add(Ref<IInterface>(NewItem("C", 60).get()));
    }
    // The underrun is held by the item that waits, B at index 1, and not by A before the gap.
    ASSERT_NEAR(fControl->GetMetadata(1)->GetCalculatedDuration(cdtUnderrun), 120, 0.5);
    fRows->Sync();
    // The extra row stands before B, so from here on row numbers and playlist indexes differ: B is
    // item 1 but row 2.
    ASSERT_EQ(Titles(), QStringList({ "A", "<underrun>", "B", "C" }));
    EXPECT_FALSE(TPlaylistRows::IsItemRow(fRows->At(1)));
    EXPECT_EQ(fRows->NodeOfItemID(fControl->GetItem(1)->GetObjectID()), Row("B"))
        << "underrun rows are never registered";

    // The heights are laid out anew after the rows have changed; the total and the hit tests below
    // rely on it.
    fRows->UpdateGeometry();
    EXPECT_EQ(fRows->TotalHeight(), 3 * kItemHeight + kUnderrunHeight);
    struct TCase {
        int Y;
        int Row;
    };
    // The rows cover 0 to 29 for A, 30 to 39 for the underrun, 40 to 69 for B and 70 to 99 for C.
    // A row's top belongs to it and its bottom edge to the next one, so 99 is still row 3, while
    // 100 and -1 lie outside and give -1.
    for (const TCase& c : { TCase { 0, 0 }, TCase { kItemHeight - 1, 0 }, TCase { kItemHeight, 1 },
             TCase { kItemHeight + kUnderrunHeight, 2 }, TCase { 3 * kItemHeight + 9, 3 },
             TCase { 3 * kItemHeight + kUnderrunHeight, -1 }, TCase { -1, -1 } }) {
        SCOPED_TRACE(c.Y);
        EXPECT_EQ(fRows->RowAtY(c.Y), c.Row);
    }

    // A gains three minutes: the underrun and its row go, and the rows close up.
    fControl->GetItem(0)->SetDuration(61 * 60);
    // The new times are not taken as ready straight after the change; the test waits up to 20
    // seconds for the underrun to disappear before it updates the rows.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return fControl->GetMetadata(1)->GetCalculatedDuration(cdtUnderrun) <= 0; },
        std::chrono::seconds(20)));
    // The playlist has the same items in the same order, so updating the underrun rows is enough
    // and no Sync is needed.
    fRows->UpdateUnderrunRows();
    EXPECT_EQ(Titles(), QStringList({ "A", "B", "C" }));
    fRows->UpdateGeometry();
    EXPECT_EQ(fRows->TotalHeight(), 3 * kItemHeight);
    // Y 30 hit the underrun row before; with that row gone it is the top of B, now row 1.
    EXPECT_EQ(fRows->RowAtY(kItemHeight), 1);
}
