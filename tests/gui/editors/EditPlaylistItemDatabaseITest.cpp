// The item dialog's export to the item's database, on a real music database on SQLite and
// on the PostgreSQL server of tests/fixtures: the entry applies to an item of a configured
// database that saves items, and "EXTRAPFL SAVE DATABASE" writes the edited clone there
// while the item itself waits for OK; the mass edit exports each item of a playlist there.

#include "gui/editors/EditPlaylistItemPresenter.h"
#include "gui/editors/MassEditPresenter.h"

#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"

#include "app/DatabaseList.h"
#include "core/PersistentStorageIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "support/TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace editplaylistitemdatabasetest {

// Runs two exports, from the item dialog and from the mass edit, against a real database and reads
// the stored item back to see what arrived. SetUp creates the database for the engine under test,
// connects to it and enters the connection in the instance's database list, where the exports look
// for an item's database. StoreFile puts a file item there and gives its ID, from which each test
// loads the item it works on. This password is used both to set the database up and to log in.
const QString kPassword = QStringLiteral("export-Admin-1");

// A page that writes its title into the clone when the dialog saves the pages.
class TTitlePage : public TEditPlaylistItemPageProtocol {
public:
    bool SupportsItem(const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&) override
    {
        return true;
    }
    void LoadItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&,
        const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&) override
    {
        // What arrives here is the dialog's clone, not the item passed to the presenter, so
        // SaveItem can write to it while the original keeps its title.
        fItem = iItem;
    }
    // Needs a preceding LoadItem, since fItem is null before it and after ReleaseItem.
    void SaveItem() override { fItem->SetTitle(Title); }
    void ReleaseItem() override { fItem = nullptr; }
    void ItemChange(std::uint32_t) override { }
    bool HoldsItem() const override { return fItem != nullptr; }

    QString Title;

private:
    Ref<IPlaylistItem> fItem;
};

class EditPlaylistItemDatabaseTest : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // Created once and only if no application exists yet. The arguments are static because Qt
        // refers to them for as long as the application lives.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "guieditors_itests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    void SetUp() override
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QLatin1String(GetParam()), fFolder.Path());
        // An engine that cannot be used here skips the test. The skip leaves SetUp at this point
        // with fInstance and fConnection still null, which is why TearDown tests both.
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fDB->Setup(kPassword);
        fInstance = TSQLMusicInstance::New(fFolder.Path());
        // The list must be in place before the connection is added to it below; being in that list
        // is what makes the database a configured one.
        fInstance->Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
        fConnection = fDB->Configured(Instance(), kPassword);
        fConnection->ConnectSync(amCredentials, QString(), QString());
        fInstance->Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
    }
    void TearDown() override
    {
        // The connection is closed and let go before the instance it was made with, and the
        // database object that set everything up goes last.
        if (fConnection)
            fConnection->SetActive(false);
        fConnection = nullptr;
        if (fInstance)
            fInstance->Release();
        fDB.reset();
    }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    // A file item saved into the database; its item ID there (empty when none was stored).
    QString StoreFile(const QString& iFilename, const QString& iTitle)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        // The Class entry decides which kind of item the factory builds; AsFile below needs a file
        // item.
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> fresh
            = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
        fresh->AsFile()->SetFilename(iFilename);
        fresh->SetTitle(iTitle);
        fConnection->SavePlaylistItem(fresh);
        // SavePlaylistItem is not asked for the new ID; the highest idx is taken as the row just
        // written. That holds while nothing else inserts into this database between the save and
        // the query.
        const SQLResultSetPtr ids
            = fDB->Connect()
                  ->PrepareStatement(QStringLiteral("SELECT MAX(idx) FROM items"))
                  ->ExecuteQueryPrepared();
        return ids->First() ? ids->GetString(1) : QString();
    }

    testsupport::TempDir fFolder;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TSQLMusicInstance> fInstance;
    Ref<TBaseSQLDBConnection> fConnection;
};

TEST_P(EditPlaylistItemDatabaseTest, SaveDatabaseWritesTheEditedCloneThere)
{
    const QString id = StoreFile(QStringLiteral("/music/song.mp3"), QStringLiteral("As Stored"));
    ASSERT_FALSE(id.isEmpty());
    // Loaded from the database instead of reusing the saved object, so that the item knows where
    // it came from; the export depends on that.
    const Ref<IPlaylistItem> item = fConnection->CreatePlaylistItem(id);

    TEditPlaylistItemPresenter presenter(Instance(), omFirst, false, false);
    TTitlePage page;
    presenter.AddPage({ QStringLiteral("General"), QStringLiteral("General"), 0, &page, false });
    int exported = 0;
    presenter.SetOnExported([&] { ++exported; });
    presenter.LoadItem(item, {});
    EXPECT_TRUE(presenter.Exports().Database);
    EXPECT_TRUE(presenter.Exports().RereadDatabase);

    // The quotation marks check that the title reaches the database and comes back without being
    // cut or altered.
    page.Title = QStringLiteral("Edited \"in\" the dialog");
    EXPECT_TRUE(presenter.Execute(QStringLiteral("EXTRAPFL SAVE DATABASE")));
    EXPECT_EQ(exported, 1);
    // A fresh item is created from the stored row, so this compares the database's content and not
    // an object in memory.
    EXPECT_EQ(fConnection->CreatePlaylistItem(id)->GetTitle(), page.Title);
    EXPECT_EQ(item->GetTitle(), QStringLiteral("As Stored")) << "the item waits for OK";

    // An item whose database is no longer configured is not offered the export.
    fConnection->SetActive(false);
    fInstance->Databases->Clear();
    // Loading again makes the presenter work out the available exports anew, now with an empty
    // database list.
    presenter.LoadItem(item, {});
    EXPECT_FALSE(presenter.Exports().Database) << "the item's database is no longer configured";
    // The command still counts as handled and returns true, but nothing is written: the counter
    // stays at 1.
    EXPECT_TRUE(presenter.Execute(QStringLiteral("EXTRAPFL SAVE DATABASE")));
    EXPECT_EQ(exported, 1);
}

TEST_P(EditPlaylistItemDatabaseTest, MassEditExportsEachItemOfTheDatabase)
{
    const QString id = StoreFile(QStringLiteral("/music/other.mp3"), QStringLiteral("Before"));
    ASSERT_FALSE(id.isEmpty());
    const Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
    const Ref<IPlaylistItem> item = fConnection->CreatePlaylistItem(id);
    // The new title exists only in memory until the mass edit runs, so finding it in the database
    // later proves the export.
    item->SetTitle(QStringLiteral("After the mass edit"));
    playlist->Add(Ref<IInterface>(item.get()));
    // The dummy item belongs to no database and shows that such an item gets its own message
    // without stopping the run.
    playlist->Add(Ref<IInterface>(fInstance->Factory().CreateDummyPlaylistItem().get()));
    TMassEditPresenter presenter(Instance(), playlist, true, nullptr);
    // Gives one result per playlist item, in playlist order.
    const QStringList results = presenter.Run(meoExportDatabase, {}, nullptr);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0], QStringLiteral("OK"));
    EXPECT_EQ(results[1], QStringLiteral("not from a database"));
    EXPECT_EQ(
        fConnection->CreatePlaylistItem(id)->GetTitle(), QStringLiteral("After the mass edit"));
}

// Each test runs once per engine; the string reaches SetUp through GetParam and selects the
// database to create.
INSTANTIATE_TEST_SUITE_P(Engines, EditPlaylistItemDatabaseTest, testing::Values("SQLite", "PG"));

} // namespace editplaylistitemdatabasetest
