// The model of "Merge Playlists" on a merger of three versions of an hour made of file
// items: the side texts and how they differ from the base, Save allowed exactly while
// every item conflict is resolved, "Select..." opening a row again, the automatic
// resolutions, and the merged playlist they make.

#include "gui/database/MergePlaylistsPresenter.h"

#include "MergeTestPlaylists.h"

#include "core/DateTimeRoutines.h"

namespace {

using MergePlaylistsPresenterTest = MergePlaylistsTest;

TEST_F(MergePlaylistsPresenterTest, SaveIsAllowedExactlyWhileEveryItemConflictIsResolved)
{
    // B changed on both sides differently; C deleted locally; D added remotely.
    TMergePlaylistsPresenter presenter(Merger({ "a:A=X", "b:B", "c:C" }, { "a:A=X", "b:B local" },
        { "a:A=X", "b:B remote", "c:C", "d:D=Y" }));
    EXPECT_FALSE(presenter.CanSave());
    EXPECT_FALSE(presenter.Result());

    const int b = Row(presenter, QStringLiteral("B local"));
    EXPECT_TRUE(presenter.HasItemConflict(b));
    EXPECT_EQ(presenter.CellText(b, mcRemote), QStringLiteral("B remote"));
    EXPECT_EQ(presenter.CellText(b, mcAction), QStringLiteral("Select..."));
    EXPECT_EQ(presenter.SideState(b, mcLocal), dsModified);

    const int d = Row(presenter, QStringLiteral("Y - D"));
    EXPECT_EQ(presenter.CellText(d, mcLocal), QString()) << "added remotely only";
    EXPECT_EQ(presenter.SideState(d, mcLocal), dsNone);
    EXPECT_EQ(presenter.SideState(d, mcRemote), dsAdded);
    EXPECT_EQ(presenter.CellText(d, mcAction), QString());

    const int c = Row(presenter, QStringLiteral("C"));
    EXPECT_EQ(presenter.CellText(c, mcLocal), QStringLiteral("C")) << "the base's item";
    EXPECT_EQ(presenter.SideState(c, mcLocal), dsRemoved);

    presenter.SetResolution(b, crTheirs);
    ASSERT_TRUE(presenter.CanSave());
    EXPECT_EQ(presenter.CellText(b, mcAction), QStringLiteral("Keep remote change"));
    EXPECT_EQ(Titles(presenter.Result()),
        QStringList({ QStringLiteral("A"), QStringLiteral("B remote"), QStringLiteral("D") }));

    presenter.SetResolution(b, crUnknown);
    EXPECT_FALSE(presenter.CanSave()) << "\"Select...\" opens the row again";

    presenter.AutoResolve(crBoth);
    ASSERT_TRUE(presenter.CanSave());
    EXPECT_EQ(Titles(presenter.Result()),
        QStringList({ QStringLiteral("A"), QStringLiteral("B local"), QStringLiteral("B remote"),
            QStringLiteral("D") }));
}

TEST_F(MergePlaylistsPresenterTest, BothOnADeletedEntryKeepsTheOtherSidesItem)
{
    // C deleted locally and changed remotely.
    TMergePlaylistsPresenter presenter(
        Merger({ "a:A", "c:C" }, { "a:A" }, { "a:A", "c:C changed" }));
    const int c = Row(presenter, QStringLiteral("C changed"));
    ASSERT_TRUE(presenter.HasItemConflict(c));
    presenter.AutoResolve(crBoth);
    ASSERT_TRUE(presenter.CanSave());
    EXPECT_EQ(Titles(presenter.Result()),
        QStringList({ QStringLiteral("A"), QStringLiteral("C changed") }));
}

TEST_F(MergePlaylistsPresenterTest, AFixedTimeAndBacktimingLeadTheText)
{
    const Ref<IPlaylist> ours = Make({ "a:A=X" });
    ours->GetItem(0)->SetTiming(timHard);
    ours->GetItem(0)->SetFixTime(EncodeDateTime(1899, 12, 30, 10, 15, 30));
    const Ref<IPlaylist> theirs = Make({ "a:A=X" });
    theirs->GetItem(0)->SetTiming(timBacktimed);
    fMerger = Ref<TPlaylistMerger>(NewObject<TPlaylistMerger>(fInstance->Instance(), 3));
    fMerger->SetPlaylist(msBase, Make({ "a:A=X" }));
    fMerger->SetPlaylist(msOurs, ours);
    fMerger->SetPlaylist(msTheirs, theirs);
    fMerger->Diff();
    const TMergePlaylistsPresenter presenter(*fMerger);
    ASSERT_EQ(presenter.RowCount(), 1);
    EXPECT_EQ(presenter.CellText(0, mcLocal), QStringLiteral("10:15:30: X - A"));
    EXPECT_EQ(presenter.CellText(0, mcRemote), QStringLiteral("<< X - A"));
}

} // namespace
