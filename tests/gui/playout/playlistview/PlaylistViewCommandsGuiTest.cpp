// The command words of the playlist view as the remote controller hands them on, on two
// real playlists whose rows a small list view stands for: one row per item, a focused row
// and a selection.

#include "PlaylistViewActionsFixture.h"

#include "core/InstanceDataIntf.h"
#include "gui/framework/CoreGUICommands.h"
#include "gui/widgets/ProgressBar.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/playout/playlistview/PlaylistViewCommandTarget.h"
#include "gui/playout/playlistview/PlaylistViewCommands.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"

#include <QDateTime>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

QStringList TitlesOf(const Ref<IPlaylist>& iPlaylist)
{
    QStringList titles;
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
        titles.append(iPlaylist->GetItem(i)->GetTitle());
    return titles;
}

// The view's side of the commands over the rows of a playlist: row i shows item i.
class TListView : public IPlaylistViewCommandTarget {
public:
    TListView(Ref<IInstanceData> iInstance, Ref<TViewPlaybackControl> iControl)
        : fInstance(std::move(iInstance))
        , fControl(std::move(iControl))
    {
    }
    Ref<IInstanceData> GetInstance() override { return fInstance; }
    Ref<IPlaybackControl> GetPlaybackControl() override
    {
        return Ref<IPlaybackControl>(fControl.get());
    }
    QWidget* GetWidget() override { return &fWidget; }
    Ref<IPlaylistItem> GetFocusedItem() override
    {
        return fFocused >= 0 ? fControl->GetItem(fFocused) : Ref<IPlaylistItem>();
    }
    Ref<IPlaylistItemMetadata> GetFocusedMetadata() override
    {
        return fFocused >= 0 ? fControl->GetMetadata(fFocused) : Ref<IPlaylistItemMetadata>();
    }
    Ref<IPlaylist> GetSelection() override
    {
        Ref<IPlaylist> selection = fInstance->GetFactory()->CreatePlaylist();
        for (int row : fSelected)
            selection->AddWithMetadata(fControl->GetItem(row), fControl->GetMetadata(row));
        return selection;
    }
    Ref<IPlaylist> GetFocusedAndPrevious() override { return Pair(-1); }
    Ref<IPlaylist> GetFocusedAndNext() override { return Pair(1); }
    TPlaylistItemTypes GetDeleteConfirmationItemTypes() override { return {}; }
    int GetRowCount() override { return fControl->GetCount(); }
    int GetFocusedRow() override { return fFocused; }
    void FocusRow(int iRow, bool iCenter) override
    {
        fFocused = iRow;
        fSelected = { iRow };
        fCentered = iCenter;
    }
    void ClearFocus() override
    {
        fFocused = -1;
        fSelected.clear();
    }
    void TakeKeyboardFocus() override { fKeyboardFocus = true; }
    bool IsRowPlaying(int iRow) override { return fPlayingRows.count(iRow) > 0; }
    void SyncAndShowFocused() override
    {
        // The focus follows its item, as the view's rows do.
        fFocused = fControl->IndexOf(fFocusedItemBefore);
        ++fSyncs;
    }
    void ChangeExpanded(bool iAllRows, TSwitchChange iChange) override
    {
        fExpanded.push_back({ iAllRows, iChange });
    }
    TPlaylistGUIOptions GetOptions() override { return fOptions; }
    void SetOptions(TPlaylistGUIOptions iOptions) override { fOptions = iOptions; }
    TProgressBarOptions GetProgressBarOptions() override { return fProgressBarOptions; }
    void SetProgressBarOptions(TProgressBarOptions iOptions) override
    {
        fProgressBarOptions = iOptions;
    }
    void RefreshNodes() override { ++fRefreshes; }
    void SetFixedOverlay(const QString& iText, std::int64_t iTimeout) override
    {
        fOverlay = iText;
        fOverlayTimeout = iTimeout;
    }
    void EditItem() override { fEvents.append("edit"); }
    void PlaylistContentCommand(TPlaylistContentCommand iCommand) override
    {
        fEvents.append(EnumValueToKey(&EnumTypeInfo<TPlaylistContentCommand>(), iCommand));
    }
    void MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode) override
    {
        fEvents.append(QStringLiteral("mix %1: %2").arg(iMode).arg(TitlesOf(iPlaylist).join(u',')));
    }

    void Focus(int iRow, std::set<int> iSelected = {})
    {
        fFocused = iRow;
        fSelected = iSelected.empty() && iRow >= 0 ? std::set<int> { iRow } : iSelected;
        fFocusedItemBefore = GetFocusedItem();
    }

    Ref<IInstanceData> fInstance;
    Ref<TViewPlaybackControl> fControl;
    QWidget fWidget;
    int fFocused = -1;
    Ref<IPlaylistItem> fFocusedItemBefore;
    std::set<int> fSelected;
    std::set<int> fPlayingRows;
    bool fCentered = false;
    bool fKeyboardFocus = false;
    int fSyncs = 0;
    int fRefreshes = 0;
    std::vector<std::pair<bool, TSwitchChange>> fExpanded;
    TPlaylistGUIOptions fOptions = DefaultPlaylistGUIOptions;
    TProgressBarOptions fProgressBarOptions { pboEnabled, pboRamp, pboSplit };
    QString fOverlay;
    std::int64_t fOverlayTimeout = -1;
    QStringList fEvents;

private:
    Ref<IPlaylist> Pair(int iDirection)
    {
        Ref<IPlaylist> pair = fInstance->GetFactory()->CreatePlaylist();
        const int other = fFocused + iDirection;
        if (fFocused < 0 || other < 0 || other >= fControl->GetCount())
            return pair;
        pair->Add(fControl->GetItem(std::min(fFocused, other)));
        pair->Add(fControl->GetItem(std::max(fFocused, other)));
        return pair;
    }
};

// A view of its own with its commands on each of two playlists.
struct TViewUnderTest {
    TViewUnderTest(Ref<IInstanceData> iInstance, Ref<TViewPlaybackControl> iControl)
        : fView(iInstance, iControl)
        , fActions(iInstance, Ref<IPlaybackControl>(iControl.get()))
        , fCommands(fView, fActions)
    {
    }
    TListView fView;
    TPlaylistViewItemActions fActions;
    TPlaylistViewCommands fCommands;
};

class PlaylistViewCommandsTest : public PlaylistViewActionsFixture {
public:
    PlaylistViewCommandsTest()
    {
        for (int i = 0; i < 2; ++i) {
            Ref<TViewPlaybackControl> control = NewControl({ "1", "2", "3", "4", "5" }, i);
            control->AddPlayers(2);
            fViews.push_back(std::make_unique<TViewUnderTest>(Instance(), control));
        }
    }
    // Every view is told the command, as the remote controller tells every observer.
    void Send(const QString& iCommand)
    {
        for (auto& view : fViews)
            view->fCommands.Execute(iCommand);
    }
    TListView& View(int i) { return fViews[i]->fView; }
    QStringList Order(int i) { return TitlesOf(Ref<IPlaylist>(View(i).fControl.get())); }

    std::vector<std::unique_ptr<TViewUnderTest>> fViews;
};

TEST_F(PlaylistViewCommandsTest, TheCommandTable)
{
    const QStringList unchanged { "1", "2", "3", "4", "5" };
    struct TCase {
        const char* Command;
        int Focus; // row of view 1 (playlist 1) and view 2 (playlist 2); -1: none
        std::function<void(PlaylistViewCommandsTest&)> Check;
    };
    const TCase cases[] = {
        { "PLAYLIST 2 MOVE DOWN", 1,
            [&](PlaylistViewCommandsTest& t) {
                EXPECT_EQ(t.Order(0), unchanged) << "the first view ignores it";
                EXPECT_EQ(t.Order(1), (QStringList { "1", "3", "2", "4", "5" }));
                EXPECT_EQ(t.View(1).fFocused, 2);
            } },
        { "PLAYLIST 1 MOVE UP", 0,
            [&](PlaylistViewCommandsTest& t) {
                EXPECT_EQ(t.Order(0), unchanged);
                EXPECT_EQ(t.View(0).fSyncs, 0);
            } },
        { "PLAYLIST 1 MOVE DOWN", 4, [&](auto& t) { EXPECT_EQ(t.Order(0), unchanged); } },
        { "PLAYLIST 1 MOVE NEXT", 0, [&](auto& t) { EXPECT_EQ(t.Order(0), unchanged); } },
        { "PLAYLIST 1 MOVE UP", 3,
            [&](auto& t) {
                EXPECT_EQ(t.Order(0), (QStringList { "1", "2", "4", "3", "5" }));
            } },
        { "PLAYLIST 1 CURSOR DOWN", 4, [](auto& t) { EXPECT_EQ(t.View(0).fFocused, 0); } },
        { "PLAYLIST 1 CURSOR UP", -1, [](auto& t) { EXPECT_EQ(t.View(0).fFocused, 4); } },
        { "PLAYLIST 1 CURSOR UP", 0, [](auto& t) { EXPECT_EQ(t.View(0).fFocused, 4); } },
        { "PLAYLIST 1 CURSOR DOWN", 1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fFocused, 2);
                EXPECT_EQ(t.View(0).fSelected, std::set<int> { 2 });
            } },
        { "PLAYLIST 1 CURSOR CLEAR", 2,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fFocused, -1);
                EXPECT_TRUE(t.View(0).fSelected.empty());
            } },
        { "PLAYLIST 1 GUIOPTION playerstate ON", -1,
            [](auto& t) {
                EXPECT_TRUE(t.View(0).fOptions.Contains(plgoPlayerState));
                EXPECT_FALSE(t.View(1).fOptions.Contains(plgoPlayerState));
                EXPECT_EQ(t.View(0).fRefreshes, 1);
            } },
        { "playlist 1 guioption playerstate on", -1,
            [](auto& t) { EXPECT_FALSE(t.View(0).fOptions.Contains(plgoPlayerState)); } },
        { "PLAYLIST 1 GUIOPTION AutoRecycle ON/OFF", -1,
            [](auto& t) { EXPECT_FALSE(t.View(0).fOptions.Contains(plgoAutoRecycle)); } },
        { "PLAYLIST 1 GUIOPTION NoSuchOption ON", -1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fOptions, DefaultPlaylistGUIOptions);
                EXPECT_EQ(t.View(0).fRefreshes, 0);
            } },
        { "PLAYLIST 1 PROGRESSBAR ramp OFF", -1,
            [](auto& t) {
                EXPECT_EQ(
                    t.View(0).fProgressBarOptions, (TProgressBarOptions { pboEnabled, pboSplit }));
            } },
        { "PLAYLIST 1 TIMING hard", 2,
            [](auto& t) { EXPECT_EQ(t.View(0).fControl->GetItem(2)->GetTiming(), timHard); } },
        { "PLAYLIST 1 TIMING SOFT NOW", 2,
            [](auto& t) { EXPECT_EQ(t.View(0).fControl->GetItem(2)->GetTiming(), timNormal); } },
        { "PLAYER 1-2 LOAD", 3,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fControl->fPlayers[1]->fOpened.get(),
                    t.View(0).fControl->GetItem(3).get());
                EXPECT_FALSE(t.View(0).fControl->fPlayers[0]->fOpened);
                EXPECT_FALSE(t.View(1).fControl->fPlayers[1]->fOpened);
            } },
        { "PLAYER 1-10 LOAD", 3,
            [](auto& t) { EXPECT_FALSE(t.View(0).fControl->fPlayers[0]->fOpened); } },
        { "PLAYER 1-0 LOAD", 3,
            [](auto& t) {
                EXPECT_FALSE(t.View(0).fControl->fPlayers[0]->fOpened);
                EXPECT_FALSE(t.View(0).fControl->fPlayers[1]->fOpened);
            } },
        { "PLAYER 1-3 LOAD", 3,
            [](auto& t) { EXPECT_FALSE(t.View(0).fControl->fPlayers[1]->fOpened); } },
        { "PLAYLIST 1 DELETE", 1,
            [](auto& t) {
                EXPECT_EQ(t.Order(0), (QStringList { "1", "3", "4", "5" }));
            } },
        { "PLAYLIST 1 DELETE", -1, [&](auto& t) { EXPECT_EQ(t.Order(0), unchanged); } },
        { "PLAYLIST 1 MARKASPLAYED", 1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fControl->GetMetadata(1)->GetState(), pisSkipped);
            } },
        { "PLAYLIST 1 LINK/UNLINK", 1,
            [](auto& t) {
                EXPECT_TRUE(t.View(0).fControl->GetItem(1)->GetOptions().Contains(pioLinked));
            } },
        { "PLAYLIST 1 LOAD", -1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fEvents, QStringList { "Open" });
                EXPECT_TRUE(t.View(1).fEvents.isEmpty());
            } },
        { "PLAYLIST 1 SAVE", -1,
            [](auto& t) { EXPECT_EQ(t.View(0).fEvents, QStringList { "SaveAs" }); } },
        { "PLAYLIST 1 EDIT", 2,
            [](auto& t) { EXPECT_EQ(t.View(0).fEvents, QStringList { "edit" }); } },
        { "PLAYLIST 1 EDIT", -1, [](auto& t) { EXPECT_TRUE(t.View(0).fEvents.isEmpty()); } },
        { "PLAYLIST 1 MIXEDITOR PREVIOUS", 2,
            [](auto& t) { EXPECT_EQ(t.View(0).fEvents, QStringList { "mix 1: 2,3" }); } },
        { "PLAYLIST 1 MIXEDITOR PREVIOUS", 0,
            [](auto& t) { EXPECT_TRUE(t.View(0).fEvents.isEmpty()); } },
        { "PLAYLIST 1 EXPAND ALL", -1,
            [](auto& t) {
                ASSERT_EQ(t.View(0).fExpanded.size(), 1u);
                EXPECT_EQ(t.View(0).fExpanded[0], std::make_pair(true, scOn));
            } },
        { "PLAYLIST 1 SETOVERLAY On air now", -1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fOverlay, "On air now");
                EXPECT_EQ(t.View(0).fOverlayTimeout, 0);
            } },
        { "PLAYLIST 1 SETOVERLAYTIMEOUT 5 Back soon", -1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fOverlay, "Back soon");
                const std::int64_t expected = QDateTime::currentMSecsSinceEpoch() + 5000;
                EXPECT_LE(t.View(0).fOverlayTimeout, expected);
                EXPECT_GT(t.View(0).fOverlayTimeout, expected - 60000);
            } },
        { "PLAYLIST 1 CLEAROVERLAY", -1,
            [](auto& t) {
                EXPECT_EQ(t.View(0).fOverlay, "");
                EXPECT_EQ(t.View(0).fOverlayTimeout, 0);
            } },
        { "PLAYLIST 1 MOVE  DOWN", 1, [&](auto& t) { EXPECT_EQ(t.Order(0), unchanged); } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        fViews.clear();
        for (int i = 0; i < 2; ++i) {
            Ref<TViewPlaybackControl> control = NewControl({ "1", "2", "3", "4", "5" }, i);
            control->AddPlayers(2);
            fViews.push_back(std::make_unique<TViewUnderTest>(Instance(), control));
            View(i).Focus(c.Focus);
        }
        Send(c.Command);
        c.Check(*this);
    }
}

TEST_F(PlaylistViewCommandsTest, CursorCurrentFocusesThePlayingRow)
{
    View(0).fPlayingRows = { 3 };
    Send("PLAYLIST 1 CURSOR CURRENT");
    EXPECT_TRUE(View(0).fKeyboardFocus);
    EXPECT_EQ(View(0).fFocused, 3);
    EXPECT_TRUE(View(0).fCentered);
    EXPECT_EQ(View(1).fFocused, -1);
}

TEST_F(PlaylistViewCommandsTest, ExtraPFLOpensAndClosesTheItemsWindow)
{
    View(0).Focus(2);
    const Ref<IPlaylistItem> item = View(0).fControl->GetItem(2);
    Send("PLAYLIST 1 EXTRAPFL ON");
    EXPECT_TRUE(EditPlaylistItemWindows().IsOpen(item));
    Send("PLAYLIST 1 EXTRAPFL ON/OFF");
    EXPECT_FALSE(EditPlaylistItemWindows().IsOpen(item));
    Send("PLAYLIST 1 EXTRAPFL ON/OFF");
    EXPECT_TRUE(EditPlaylistItemWindows().IsOpen(item));
    Send("PLAYLIST 1 EXTRAPFL OFF");
    EXPECT_FALSE(EditPlaylistItemWindows().IsOpen(item));

    // Without the feature the commands do nothing.
    fInstance.fFeatures.Exclude(mfExtraPFL);
    Send("PLAYLIST 1 EXTRAPFL ON");
    EXPECT_FALSE(EditPlaylistItemWindows().IsOpen(item));
}

TEST_F(PlaylistViewCommandsTest, RecycleAllAndSkipToHereActOnTheirPlaylist)
{
    for (int i = 0; i < 3; ++i)
        View(0).fControl->GetMetadata(i)->SetState(pisPlayed);
    View(0).Focus(1, { 1, 2 });
    Send("PLAYLIST 1 RECYCLE");
    EXPECT_EQ(View(0).fControl->GetMetadata(0)->GetState(), pisPlayed);
    EXPECT_EQ(View(0).fControl->GetMetadata(1)->GetState(), pisNormal);
    EXPECT_EQ(View(0).fControl->GetMetadata(2)->GetState(), pisNormal);
    Send("PLAYLIST 1 RECYCLE ALL");
    EXPECT_EQ(View(0).fControl->GetMetadata(0)->GetState(), pisNormal);
}

} // namespace

// The command words of the core GUI module spell the view's and the progress bar's
// option keys themselves: they must stay those of the enumerations.
TEST(PlaylistViewCommandWordsTest, TheOptionKeysOfTheCommandWordsAreTheEnumerations)
{
    ASSERT_EQ(
        std::size(kPlaylistGUIOptionKeys), size_t(EnumTypeInfo<TPlaylistGUIOption>().Count()));
    for (size_t i = 0; i < std::size(kPlaylistGUIOptionKeys); ++i)
        EXPECT_EQ(
            TEnum<TPlaylistGUIOption>::ToKey(static_cast<TPlaylistGUIOption>(static_cast<int>(i))),
            QString::fromLatin1(kPlaylistGUIOptionKeys[i]));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TEnum<TProgressBarOption>::ToKey(static_cast<TProgressBarOption>(i)),
            QString::fromLatin1(kProgressBarCommandKeys[i]));
}
