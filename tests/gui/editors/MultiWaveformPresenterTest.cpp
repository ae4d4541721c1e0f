// The multi-waveform presenter without widgets: where the rows of consecutive items are
// placed on the timeline (transitions, overlays, the first item's padding, positions
// that do not count), and what dragging an item and the transition commands of the popup
// menu write into the items.

#include "gui/editors/MultiWaveformPresenter.h"

#include "playlist/CommandPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/Playlist.h"

#include "support/InstanceStub.h"

#include "core/Exception.h"
#include "core/MessageDispatcherIntf.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Rows are 100 pixels high with one pixel between them; the timeline runs at 10 pixels a
// second over 170 seconds.
constexpr int kWidth = 1700;
// Each top is the row index times 101, the row height plus the gap. The numbers hold only at
// vertical zoom 0 and without an expanded container row, which is 20 pixels high instead of 100.
constexpr int kRowTop[] = { 0, 101, 202 };

// Runs the presenter on three file items that tests change through Item() before or after Load().
// Load() puts the first iCount of them into a fresh playlist, Drag() plays the mouse, and
// fOperations counts the finished operations the presenter reports. The presenter is built from
// Instance(), so fInstance has to stay declared before it.
class MultiWaveformPresenterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One application object serves all suites of the process and is not deleted here.
        // QCoreApplication keeps references to argc and argv, so these must be static and outlive
        // this function.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "guieditors_tests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    // Appends to fItems without clearing it. The placement test calls this by hand for each case
    // and so has to empty the vector first, or Load() would pick up the old items again.
    void SetUp() override
    {
        // The maker hands back a null analyser, so no peaks come from the file names below, which
        // name no real files. Placement and dragging need only the durations and cue positions set
        // here.
        fPresenter.SetAnalyzerMaker([](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(); });
        fPresenter.SetMode(wemPlaylist);
        fPresenter.SetLayout(kWidth, 400, 0, 0, 0, 0);
        fPresenter.OnAfterOperation = [this] { ++fOperations; };
        // A, B and C: 60 s each, start-next at 55 s.
        for (const char* title : { "A", "B", "C" }) {
            Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(Instance()));
            item->SetFilename(QStringLiteral("/nonexistent/%1.wav").arg(QLatin1String(title)));
            item->SetTitle(QLatin1String(title));
            item->SetDuration(60);
            item->SetCuePosition(ptStartNext, 55);
            fItems.push_back(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(item.get())));
        }
    }
    // Detaches the playlist while all members are still alive. Members are destroyed in reverse
    // order, so fItems would otherwise go before the presenter that shows those items.
    void TearDown() override { fPresenter.SetPlaylist(nullptr); }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    IPlaylistItem& Item(int iIndex) { return *fItems[static_cast<std::size_t>(iIndex)]; }
    void Load(int iCount = 3)
    {
        Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
        for (int i = 0; i < iCount; ++i)
            playlist->Add(Ref<IInterface>(fItems[static_cast<std::size_t>(i)].get()));
        fPresenter.SetPlaylist(playlist);
    }
    // PlaybackOffset is the time in seconds at which an item's own position 0 lies, not where it
    // becomes audible. An item with cue-in 4 that takes over at 55 therefore has the offset 51.
    std::vector<double> Offsets() const
    {
        std::vector<double> result;
        for (const TWaveformInfo& row : fPresenter.Info())
            result.push_back(row.PlaybackOffset);
        return result;
    }
    // Drags the row's waveform by iSeconds to the right (a press 30 pixels into the row).
    void Drag(int iRow, double iSeconds, bool iShift = false, bool iCtrl = false)
    {
        // The press lies 25 s into the item, so the row must be longer than that. TimeToX follows
        // the current zoom, but the movement below counts 10 pixels a second, so a test that
        // changes the zoom or the total length has to restore that scale before it calls Drag().
        const int x = fPresenter.TimeToX(
            fPresenter.Info()[static_cast<std::size_t>(iRow)].PlaybackOffset + 25);
        const int y = kRowTop[iRow] + 30;
        fPresenter.MouseDown(x, y, iShift, iCtrl);
        // A fatal assertion in a helper ends only the helper. The test itself goes on, and its
        // later expectations then fail as well.
        ASSERT_EQ(fPresenter.PressedHit().HitType, htWaveform);
        fPresenter.MouseMove(x + static_cast<int>(iSeconds * 10), y, iShift);
        fPresenter.MouseUp(x + static_cast<int>(iSeconds * 10), y);
    }

    TInstanceStub<> fInstance;
    TMultiWaveformPresenter fPresenter { Instance() };
    std::vector<Ref<IPlaylistItem>> fItems;
    int fOperations = 0;
};

// Setup changes the fresh items A, B and C before they are loaded. Offsets lists the expected row
// positions in playlist order and Total the expected length, both in seconds.
struct TPlacementCase {
    const char* Name;
    std::function<void(std::vector<Ref<IPlaylistItem>>&)> Setup;
    std::vector<double> Offsets;
    double Total;
};

TEST_F(MultiWaveformPresenterTest, RowsArePlacedByTheTransitions)
{
    // The sums start from 60 s items with start-next at 55: B begins at 55, C at 55 + 55 = 110 and
    // the end is 110 + 60 = 170. All values are whole numbers, so the doubles can be compared
    // exactly.
    const std::vector<TPlacementCase> cases = {
        { "start-next hands over", [](auto&) {}, { 0, 55, 110 }, 170 },
        { "an overlay leaves the items after it in place",
            [](auto& i) {
                // Padding makes B an overlay: it is heard from 55 + 5 = 60, and its position 0
                // lies 2 s before that, at 58. C takes over from A at 55 as if B were not there.
                // The total is C's end, 55 + 60 = 115, although B runs on to 118.
                i[1]->SetPadding(5);
                i[1]->SetCuePosition(ptCueIn, 2);
            },
            { 0, 55 + 5 - 2, 55 }, 115 },
        { "a first overlay counts from the first main item's cue-in",
            [](auto& i) {
                // With A as an overlay, B is the first main item and its row starts at 0, so it is
                // heard from its cue-in at 2. A's padding counts from there: 2 + 3 = 5.
                i[0]->SetPadding(3);
                i[1]->SetCuePosition(ptCueIn, 2);
            },
            { 2 + 3, 0, 55 }, 115 },
        { "a start-next before the cue-in gives way to the fade-out",
            [](auto& i) {
                // A start-next at 5 lies before the cue-in at 10 and does not count, so B begins
                // at the fade-out, 50, and C at 50 + 55 = 105. The first row stays at 0 in spite
                // of its cue-in.
                i[0]->SetCuePosition(ptCueIn, 10);
                i[0]->SetCuePosition(ptStartNext, 5);
                i[0]->SetCuePosition(ptFadeOut, 50);
            },
            { 0, 50, 105 }, 165 },
        { "without start-next and fade-out the cue-out, else the end",
            [](auto& i) {
                // A start-next of 0 means unset. A hands over at its cue-out, 40; B has no cue-out
                // either and hands over at its end, 40 + 60 = 100.
                i[0]->SetCuePosition(ptStartNext, 0);
                i[0]->SetCuePosition(ptCueOut, 40);
                i[1]->SetCuePosition(ptStartNext, 0);
            },
            { 0, 40, 100 }, 160 },
        { "the next item's cue-in lines up with the start-next",
            [](auto& i) { i[1]->SetCuePosition(ptCueIn, 4); }, { 0, 55 - 4, 51 + 55 }, 166 },
    };
    for (const TPlacementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fItems.clear();
        // Makes new items for each case, because the Setup of the case before has changed the old
        // ones.
        SetUp();
        c.Setup(fItems);
        Load();
        EXPECT_EQ(Offsets(), c.Offsets);
        EXPECT_DOUBLE_EQ(fPresenter.TotalDuration(), c.Total);
        fPresenter.SetPlaylist(nullptr);
    }
}

TEST_F(MultiWaveformPresenterTest, DraggingAnItemMovesThePreviousTransition)
{
    Load();
    // Two seconds to the right: A's start-next follows, C moves with B while dragging.
    const int x = fPresenter.TimeToX(55 + 25);
    // The press is at 80 s, and 20 pixels are 2 s. While the button is down only the rows move: B
    // from 55 to 57 and C, which hangs on B, from 110 to 112. The items are written on release, so
    // one drag counts as one operation.
    fPresenter.MouseDown(x, kRowTop[1] + 30, false, false);
    fPresenter.MouseMove(x + 20, kRowTop[1] + 30, false);
    EXPECT_EQ(Offsets(), (std::vector<double> { 0, 57, 112 }));
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 55)
        << "nothing written before the release";
    fPresenter.MouseUp(x + 20, kRowTop[1] + 30);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 57);
    EXPECT_EQ(fOperations, 1);

    // Shift pressed during the drag switches to the fade-out at once.
    const int x2 = fPresenter.TimeToX(57 + 25);
    fPresenter.MouseDown(x2, kRowTop[1] + 30, false, false);
    fPresenter.MouseMove(x2 - 10, kRowTop[1] + 30, false);
    ASSERT_TRUE(fPresenter.Info()[0].HaveTempPosition);
    EXPECT_EQ(fPresenter.Info()[0].TempPositionType, ptStartNext);
    // No mouse movement follows, so the change of key alone has to convert the pending position.
    // MouseUp takes no Shift state and writes the type that is pending by then: fade-out at 57 - 1
    // = 56, with the start-next left at 57.
    fPresenter.ShiftChanged(true);
    EXPECT_EQ(fPresenter.Info()[0].TempPositionType, ptFadeOut);
    fPresenter.MouseUp(x2 - 10, kRowTop[1] + 30);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptFadeOut), 56);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 57);
    EXPECT_EQ(fOperations, 2);

    // The first row has no transition before it.
    Drag(0, 3);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 57);
    EXPECT_EQ(fOperations, 2);
}

TEST_F(MultiWaveformPresenterTest, PaddingDrags)
{
    // Without padding a drag past the end of A stops at A's end.
    Load();
    // B would land at 62, but A is only 60 s long, so the start-next is limited to 60.
    Drag(1, 7);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 60);
    EXPECT_DOUBLE_EQ(Item(1).GetPadding(), 0);
    Item(0).SetCuePosition(ptStartNext, 55);

    // With padding, beyond 16 pixels past A's end the drag sets B's padding instead; A stays.
    fPresenter.SetPaddingAllowed(true);
    // The drag takes B to 62 s, which is 20 pixels past A's end at 60 and so over the limit of 16.
    // The padding counts from A's start-next, not from its end: 62 - 55 = 7.
    Drag(1, 7);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 55);
    EXPECT_DOUBLE_EQ(Item(1).GetPadding(), 7);
    EXPECT_DOUBLE_EQ(fPresenter.Info()[1].PlaybackOffset, 62);

    // Dragging the overlay left below 0 leaves 0.
    Drag(1, -9);
    EXPECT_DOUBLE_EQ(Item(1).GetPadding(), 0);

    // Ctrl at the press starts a padding drag at once.
    Drag(2, 2, false, true);
    EXPECT_DOUBLE_EQ(Item(2).GetPadding(), 2);
    EXPECT_DOUBLE_EQ(Item(1).GetCuePosition(ptStartNext), 55);
}

TEST_F(MultiWaveformPresenterTest, SnapToTheNextItemsRamp)
{
    // A plays 30 s (cue-in 10 to cue-out 40); B's ramp is 8 s after its cue-in.
    Item(0).SetCuePosition(ptStartNext, 0);
    Item(0).SetCuePosition(ptCueIn, 10);
    Item(0).SetCuePosition(ptCueOut, 40);
    Item(1).SetCuePosition(ptCueIn, 1);
    Item(1).SetCuePosition(ptRamp1, 9);
    Load();
    // The popup commands act on the row under the last PopupAt, so each command needs one first.
    // Here it is A, the item whose end is to meet the ramp of the item after it.
    fPresenter.PopupAt(fPresenter.TimeToX(20), kRowTop[0] + 30);
    EXPECT_TRUE(fPresenter.CanSnapTo(ptRamp1));
    EXPECT_FALSE(fPresenter.CanSnapTo(ptRamp2)) << "B has no second ramp";
    fPresenter.SnapTo(ptRamp1);
    // B's ramp comes 8 s after its cue-in and has to fall on A's cue-out at 40, so B must enter at
    // 40 - 8 = 32 in A's own time.
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 10 + 22);
    EXPECT_EQ(fOperations, 1);

    // A only 5 s long: an overlay 3 s after B's cue-in, when padding is allowed; else B
    // starts with A.
    Item(0).SetCuePosition(ptCueIn, 0);
    Item(0).SetCuePosition(ptCueOut, 0);
    Item(0).SetDuration(5);
    fPresenter.SetPaddingAllowed(true);
    fPresenter.PopupAt(fPresenter.TimeToX(2), kRowTop[0] + 30);
    fPresenter.SnapTo(ptRamp1);
    // A's 5 s do not fill the 8 s up to B's ramp. As an overlay A starts 8 - 5 = 3 s after B's
    // cue-in and still ends on the ramp. Its start-next is cleared, since B no longer waits for A.
    EXPECT_DOUBLE_EQ(Item(0).GetPadding(), 3);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 0);
    fPresenter.SetPaddingAllowed(false);
    // A now lies inside B and its row has moved, so the click position is taken from the current
    // offset.
    fPresenter.PopupAt(
        fPresenter.TimeToX(fPresenter.Info()[0].PlaybackOffset + 2), kRowTop[0] + 30);
    fPresenter.SnapTo(ptRamp1);
    EXPECT_DOUBLE_EQ(Item(0).GetPadding(), 0);
    EXPECT_NEAR(Item(0).GetCuePosition(ptStartNext), 0, 0.02);
    // A start-next of exactly 0 would count as unset and B would wait for A's end. A tiny positive
    // value keeps both starting together.
    EXPECT_GT(Item(0).GetCuePosition(ptStartNext), 0) << "the start-next stays set";
}

TEST_F(MultiWaveformPresenterTest, RampOverlayTwiceLeavesThreeTaggedPoints)
{
    Item(1).SetCuePosition(ptRamp1, 8);
    Load();
    fPresenter.PopupAt(fPresenter.TimeToX(55 + 20), kRowTop[1] + 30);
    EXPECT_FALSE(fPresenter.CanRampOverlay(ptRamp2));
    ASSERT_TRUE(fPresenter.CanRampOverlay(ptRamp1));
    fPresenter.RampOverlay(ptRamp1);
    // The first call moved B from 55 to 52, so the row has to be looked up again.
    fPresenter.PopupAt(
        fPresenter.TimeToX(fPresenter.Info()[1].PlaybackOffset + 20), kRowTop[1] + 30);
    // The second call must replace the points it finds by their tags. The start-next stays at 52
    // and the envelope at three points, but the call still counts as an operation.
    fPresenter.RampOverlay(ptRamp1);
    EXPECT_DOUBLE_EQ(Item(0).GetCuePosition(ptStartNext), 60 - 8) << "A ends on B's ramp";
    const Ref<IEnvelope> envelope = Item(1).GetVolumeEnvelope();
    ASSERT_EQ(envelope->GetCount(), 3);
    std::vector<std::tuple<QString, double, double>> points;
    for (std::int32_t i = 0; i < envelope->GetCount(); ++i)
        points.emplace_back(envelope->GetItem(i)->GetTag(), envelope->GetItem(i)->GetPosition(),
            envelope->GetItem(i)->GetValue());
    // Sorted by position, so that the check does not depend on the order in which the envelope
    // keeps its points. The rise is centred on the ramp at 8 and takes half a second, from 7.75 to
    // 8.25.
    std::sort(points.begin(), points.end(),
        [](const auto& a, const auto& b) { return std::get<1>(a) < std::get<1>(b); });
    EXPECT_EQ(points,
        (std::vector<std::tuple<QString, double, double>> { { "#ramp_in#", 0.0, -6.0 },
            { "#ramp_fade#", 7.75, -6.0 }, { "#ramp_full#", 8.25, 0.0 } }));
    EXPECT_EQ(fOperations, 2);

    // The first row has no item before it to lay over.
    fPresenter.PopupAt(fPresenter.TimeToX(20), kRowTop[0] + 30);
    // A gets a ramp of its own, so the refusal can come only from the missing item before it.
    Item(0).SetCuePosition(ptRamp1, 8);
    EXPECT_FALSE(fPresenter.CanRampOverlay(ptRamp1));
}

TEST_F(MultiWaveformPresenterTest, ZoomAndVerticalZoomKeepTheirLimits)
{
    Load();
    EXPECT_DOUBLE_EQ(fPresenter.Resolution(), 10);
    fPresenter.ZoomOut(-1);
    EXPECT_DOUBLE_EQ(fPresenter.Resolution(), 10) << "everything fits already";
    // Shows 20 s from 50 s on: 1700 / 20 = 85 pixels a second. Offset() is in pixels, 50 x 85 =
    // 4250.
    fPresenter.ZoomTo(20, 50);
    EXPECT_DOUBLE_EQ(fPresenter.Resolution(), 85);
    EXPECT_EQ(fPresenter.Offset(), 4250);
    EXPECT_EQ(fPresenter.TimeToX(50), 0);
    fPresenter.ZoomOutFull();
    EXPECT_EQ(fPresenter.Offset(), 0);
    EXPECT_DOUBLE_EQ(fPresenter.Resolution(), 10);

    // Values outside -2 to 4 are brought to the nearer limit. At -2 a row has a quarter of its
    // normal 100 pixels.
    fPresenter.SetVerticalZoom(5);
    EXPECT_EQ(fPresenter.VerticalZoom(), 4);
    fPresenter.SetVerticalZoom(-3);
    EXPECT_EQ(fPresenter.VerticalZoom(), -2);
    EXPECT_EQ(fPresenter.Info()[0].Height, 25);
}

TEST_F(MultiWaveformPresenterTest, MultiPlaylistEntriesAndContainerRowsSitAtTheirOffsets)
{
    // A multi-playlist: each entry at its offset; a drag to the left stops where the entry's
    // cue-in reaches the start.
    Item(1).SetCuePosition(ptCueIn, 2);
    Ref<IMultiPlaylist> multi(static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(Instance())));
    multi->AddItem(fItems[0], 0, false, 0, 0, {});
    multi->AddItem(fItems[1], 30, false, 0, 0, {});
    fPresenter.SetMode(wemMultiPlaylist);
    fPresenter.SetPlaylist(Ref<IPlaylist>(multi.get()));
    EXPECT_EQ(Offsets(), (std::vector<double> { 0, 30 }));
    EXPECT_GE(fPresenter.TotalDuration(), 90);
    // Drag() counts on 10 pixels a second, which 1700 pixels over 170 s give whatever the total
    // length is. The drag would take the entry to -10, but it stops at -2, where the cue-in at 2
    // reaches 0.
    fPresenter.ZoomTo(170, 0);
    Drag(1, -40);
    EXPECT_DOUBLE_EQ(multi->GetMultiMetadata(1)->GetOffset(), -2);
    EXPECT_EQ(fOperations, 1);
    fPresenter.SetPlaylist(nullptr);

    // A multitrack container in the expanded mode: a thin row, then its inner rows placed
    // from where the container starts.
    Ref<TMultiTrackContainerPlaylistItem> container(
        NewObject<TMultiTrackContainerPlaylistItem>(Instance()));
    container->SetTitle(QStringLiteral("Container"));
    container->GetPlaylist()->AddItem(fItems[1], 0, false, 0, 0, {});
    container->GetPlaylist()->AddItem(fItems[2], 5, false, 0, 0, {});
    Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    playlist->Add(Ref<IInterface>(fItems[0].get()));
    playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(container.get())));
    fPresenter.SetMode(wemPlaylistExpanded);
    fPresenter.SetPlaylist(playlist);
    ASSERT_EQ(fPresenter.Info().size(), 4u);
    EXPECT_TRUE(fPresenter.Info()[1].Expanded);
    EXPECT_EQ(fPresenter.Info()[1].Height, 20);
    EXPECT_EQ(fPresenter.Info()[2].Level, 1);
    EXPECT_EQ(fPresenter.Info()[2].Role, wirSubMultiItem);
    // The container takes over at A's start-next, 55, and its entries add their offsets 0 and 5.
    // The first entry still has the cue-in of 2 set above, which does not shift it: an entry's
    // offset places its position 0.
    EXPECT_DOUBLE_EQ(fPresenter.Info()[2].PlaybackOffset, 55);
    EXPECT_DOUBLE_EQ(fPresenter.Info()[3].PlaybackOffset, 60);
    fPresenter.ZoomTo(100, 0);
    const TWaveformInfo& inner = fPresenter.Info()[3];
    const int x = fPresenter.TimeToX(inner.PlaybackOffset + 25);
    // The thin container row shifts the rows below it, so kRowTop does not apply and the height
    // comes from the row itself. At 17 pixels a second, 100 pixels are almost 6 s, more than the 5
    // s the entry can move.
    const int y = inner.DrawRect.top() + 30;
    fPresenter.MouseDown(x, y, false, false);
    fPresenter.MouseMove(x - 100, y, false);
    EXPECT_DOUBLE_EQ(fPresenter.Info()[3].PlaybackOffset, 55) << "stops at the container's start";
    fPresenter.MouseUp(x - 100, y);
    EXPECT_DOUBLE_EQ(container->GetPlaylist()->GetMultiMetadata(1)->GetOffset(), 0);
}

TEST_F(MultiWaveformPresenterTest, AnItemThatCannotShowAWaveformRejectsThePlaylist)
{
    Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    playlist->Add(Ref<IInterface>(fItems[0].get()));
    Ref<TCommandPlaylistItem> command(NewObject<TCommandPlaylistItem>(Instance()));
    const Ref<IPlaylistItem> dummy(static_cast<IPlaylistItem*>(command.get()));
    // The test rests on this item not being cueable; if that changed, the playlist would have to
    // be rejected for another reason.
    ASSERT_FALSE(dummy->IsCueable());
    dummy->SetTitle(QStringLiteral("Break"));
    playlist->Add(Ref<IInterface>(dummy.get()));
    try {
        fPresenter.SetPlaylist(playlist);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Cannot handle item Break"));
    }
    // The file item before the command is fine on its own, but a rejected playlist must not leave
    // its row behind.
    EXPECT_TRUE(fPresenter.Info().empty());
}

TEST_F(MultiWaveformPresenterTest, SeekingPanningAndDroppedCueTypes)
{
    Load();
    fPresenter.SetLayout(kWidth, 400, 0, 0, 0, 20);
    std::vector<double> seeks;
    fPresenter.OnSetPosition = [&](double iSeconds) { seeks.push_back(iSeconds); };
    // A click on the timeline seeks; a click on a waveform does not; a double click does.
    const int timelineY = fPresenter.TimelineRect().top() + 5;
    fPresenter.MouseDown(300, timelineY, false, false);
    fPresenter.MouseUp(300, timelineY);
    fPresenter.MouseDown(200, kRowTop[0] + 30, false, false);
    fPresenter.MouseUp(200, kRowTop[0] + 30);
    EXPECT_EQ(seeks, std::vector<double> { 30 });
    // DoubleClick takes no coordinates and uses the last press, x = 200, which is 20 s.
    fPresenter.DoubleClick();
    EXPECT_EQ(seeks, (std::vector<double> { 30, 20 }));
    EXPECT_EQ(fPresenter.ItemIndex(), 0);

    // Dragging empty space pans the zoomed view.
    fPresenter.ZoomTo(50, 0);
    const int y = kRowTop[2] + 30;
    fPresenter.MouseDown(100, y, false, false);
    ASSERT_EQ(fPresenter.PressedHit().HitType, htNone);
    EXPECT_EQ(fPresenter.ItemIndex(), -1) << "a press beside the items deselects";
    fPresenter.MouseMove(50, y, false);
    fPresenter.MouseUp(50, y);
    EXPECT_EQ(fPresenter.Offset(), 50);

    // A cue type dropped on the selected row sets that position where it was dropped.
    fPresenter.ZoomOutFull();
    fPresenter.SetItemIndex(1);
    EXPECT_TRUE(fPresenter.DragCueTypeOver(ptRamp1, fPresenter.TimeToX(55 + 8), kRowTop[1] + 30));
    EXPECT_TRUE(fPresenter.Info()[1].HaveTempPosition);
    // The drop takes the place of the last DragCueTypeOver call. B starts at 55, so 63 s on the
    // timeline is 8 s into B; the tolerance of 0.1 s is one pixel.
    fPresenter.DropCueType();
    EXPECT_NEAR(Item(1).GetCuePosition(ptRamp1), 8, 0.1);
    EXPECT_FALSE(fPresenter.Info()[1].HaveTempPosition);
    EXPECT_EQ(fOperations, 1);
}

} // namespace
