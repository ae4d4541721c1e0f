// The model of "Merge Playlists" on a merger of three versions of an hour made of file
// items: the side texts and how they differ from the base, Save allowed exactly while
// every item conflict is resolved, "Select..." opening a row again, the automatic
// resolutions, and the merged playlist they make.

#include "gui/database/MergePlaylistsPresenter.h"

#include "db/SQLMusicDatabases.h"

#include "playlist/merge/PlaylistMerger.h"

#include "playlist/PlaylistIntf.h"

#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class MergePlaylistsPresenterTest : public ::testing::Test {
protected:
    void SetUp() override { fInstance = TSQLMusicInstance::New(fDir.Path() + u'/'); }
    void TearDown() override
    {
        fMerger = nullptr;
        fInstance->Release();
    }
    // A playlist of entries "ID:Title" or "ID:Title=Artist"; the ID names the place.
    Ref<IPlaylist> Make(const QStringList& iEntries)
    {
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        for (const QString& entry : iEntries) {
            const QString id = entry.section(u':', 0, 0);
            const QString rest = entry.section(u':', 1);
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(rest.section(u'=', 0, 0));
            item->SetArtist(rest.section(u'=', 1));
            item->AsFile()->SetFilename(QStringLiteral("/music/%1.mp3").arg(id));
            playlist->GetMetadata(playlist->Add(item))->SetUniqueID(QStringLiteral("{%1}").arg(id));
        }
        return playlist;
    }
    TPlaylistMerger& Merger(
        const QStringList& iBase, const QStringList& iOurs, const QStringList& iTheirs)
    {
        fMerger = Ref<TPlaylistMerger>(NewObject<TPlaylistMerger>(fInstance->Instance(), 3));
        fMerger->SetPlaylist(msBase, Make(iBase));
        fMerger->SetPlaylist(msOurs, Make(iOurs));
        fMerger->SetPlaylist(msTheirs, Make(iTheirs));
        fMerger->Diff();
        return *fMerger;
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (std::int32_t i = 0; iPlaylist && i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    int Row(const TMergePlaylistsPresenter& iPresenter, const QString& iText)
    {
        for (int row = 0; row < iPresenter.RowCount(); ++row)
            if (iPresenter.CellText(row, mcLocal) == iText
                || iPresenter.CellText(row, mcRemote) == iText)
                return row;
        ADD_FAILURE() << iText.toStdString();
        return 0;
    }

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    Ref<TPlaylistMerger> fMerger;
};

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

} // namespace
