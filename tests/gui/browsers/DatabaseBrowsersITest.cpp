// The database tree on the system's own music databases: a library file on SQLite made by
// the test, and a database on a PostgreSQL server of the test's own that is stopped while
// the browser is open and started again. And the playlist browser stepping through a week
// of two stations that the mini scheduler generated and stored in that library.

#include "LibraryBrowserInstance.h"

#include "db/OwnDatabaseServer.h"
#include "db/SQLMusicDatabases.h"

#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabasePlaylistPresenter.h"
#include "gui/browsers/DatabaseSearchBrowserForm.h"
#include "gui/browsers/DatabaseSearchPresenter.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"

#include "app/DatabaseList.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/intf/PlaylistListIntf.h"
#include "scheduler/DBMiniScheduler.h"
#include "support/HourTemplates.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMimeData>
#include <QTreeView>
#include <QRegularExpression>

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kPassword = QStringLiteral("tree-Admin-1");

QStringList Captions(const TDatabaseTreeModel& iModel, const QModelIndex& iParent)
{
    QStringList result;
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        result.append(iModel.index(row, 0, iParent).data().toString());
    return result;
}

class DatabaseTreeLibraryTest : public ::testing::Test {
protected:
    DatabaseTreeLibraryTest() { EnsureWidgetApplication(); }
    ~DatabaseTreeLibraryTest() override
    {
        fForm.reset();
        if (fConnection)
            fConnection->SetActive(false);
        fConnection = nullptr;
    }
    void Show(const Ref<TBaseSQLDBConnection>& iConnection)
    {
        fConnection = iConnection;
        fConnection->SetCustomCaption(QStringLiteral("Library"));
        fInstance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fForm = std::make_unique<TDatabaseBrowserForm>(nullptr, QString(), fInstance.Self());
        fForm->show();
        fConnection->SetActive(true);
        ASSERT_TRUE(ServeEventsUntil([&] { return Model().hasChildren(Root()); }, 60s))
            << fConnection->GetErrorMessage().toStdString();
    }
    TDatabaseTreeModel& Model() { return fForm->TreeView()->Model(); }
    QModelIndex Root() { return Model().index(0, 0); }
    QModelIndex Expand(const QModelIndex& iRow)
    {
        fForm->TreeView()->expand(iRow);
        EXPECT_TRUE(ServeEventsUntil([&] { return Model().PendingFills() == 0; }, 60s));
        return iRow;
    }

    testsupport::TempDir fFolder;
    TLibraryBrowserInstance fInstance;
    Ref<TBaseSQLDBConnection> fConnection;
    std::unique_ptr<TDatabaseBrowserForm> fForm;
};

TEST_F(DatabaseTreeLibraryTest, ALibraryFileShowsItsBrowseTree)
{
    TSQLMusicDatabase library(QStringLiteral("SQLite"), fFolder.Path());
    library.Setup(kPassword);
    Show(library.Configured(fInstance.Self(), kPassword));
    Expand(Root());
    EXPECT_EQ(
        Captions(Model(), Root()), QStringList({ "Folders", "Artists", "Types", "Attributes" }));
    const QModelIndex folders = Expand(Model().index(0, 0, Root()));
    EXPECT_TRUE(Captions(Model(), folders).contains(QStringLiteral("Unsorted")))
        << Captions(Model(), folders).join(u'|').toStdString();
    EXPECT_TRUE(fForm->StatusLabel()->isHidden()) << fForm->StatusLabel()->text().toStdString();
}

TEST_F(DatabaseTreeLibraryTest, ASearchOfTheLibraryListsItsHitsAndADragCarriesThem)
{
    TSQLMusicDatabase library(QStringLiteral("SQLite"), fFolder.Path());
    library.Setup(kPassword);
    Show(library.Configured(fInstance.Self(), kPassword));
    for (const char* title : { "Waterloo", "Water of Love", "SOS" }) {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = fInstance.GetFactory()->CreatePlaylistItemFromPersistentObject(record);
        item->AsFile()->SetFilename(QStringLiteral("/music/%1.mp3").arg(QLatin1String(title)));
        item->SetTitle(QString::fromUtf8(title));
        item->SetArtist(QStringLiteral("ABBA"));
        fConnection->SavePlaylistItem(item);
    }

    TDatabaseSearchBrowserForm search(nullptr, QString(), fInstance.Self());
    QStringList messages;
    search.Presenter().OnMessage = [&](const QString& iText) { messages.append(iText); };
    search.show();
    search.Presenter().StartSearch(QStringLiteral("water"), 0);
    QAbstractItemModel* rows = search.List()->model();
    ASSERT_TRUE(ServeEventsUntil(
        [&] { return !search.Presenter().IsActive() && rows->rowCount() == 2; }, 60s))
        << messages.join(u'|').toStdString() << " rows " << rows->rowCount();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // The hits as a drag of this process carries them: items of the library's database.
    search.List()->selectAll();
    std::unique_ptr<QMimeData> mime(CreatePlaylistDragMimeData(&search, fInstance.Self()));
    ASSERT_TRUE(mime);
    const Ref<IPlaylist> dragged = DraggedListPlaylist(mime.get());
    ASSERT_TRUE(dragged);
    ASSERT_EQ(dragged->GetCount(), 2);
    QStringList titles;
    for (int i = 0; i < dragged->GetCount(); ++i) {
        titles.append(dragged->GetItem(i)->GetTitle());
        EXPECT_EQ(dragged->GetItem(i)->GetDatabase(), fConnection->GetUniqueID());
    }
    titles.sort();
    EXPECT_EQ(titles, QStringList({ "Water of Love", "Waterloo" }));

    // The tree lists the artist's items too.
    Expand(Root());
    const QModelIndex artists = Expand(Model().index(1, 0, Root()));
    ASSERT_EQ(Captions(Model(), artists), QStringList({ "ABBA" }));
    const QModelIndex abba = Expand(Model().index(0, 0, artists));
    QStringList items = Captions(Model(), abba);
    items.sort();
    EXPECT_EQ(items, QStringList({ "SOS", "Water of Love", "Waterloo" }));
}

TEST_F(DatabaseTreeLibraryTest, AStoppedServerIsShownAndTheTreeRecoversWhenItIsBack)
{
    TOwnDatabaseServer server(QStringLiteral(QUORVANE_FIXTURES_DIR "/server-postgresql.sh"),
        QStringLiteral("PG"), QStringLiteral("QUORVANE_PG_"));
    if (server.ConnectionString.isEmpty())
        GTEST_SKIP() << "no PostgreSQL server of the test's own: " << server.Error.toStdString();
    SQLConnectionPtr admin = CreateSQLConnection(server.ConnectionString);
    SetupDatabase(admin, stPG, {}, kPassword);
    const SQLResultSetPtr id
        = admin->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name='dbid'"))
              ->ExecuteQueryPrepared();
    ASSERT_TRUE(id->First());
    const QString databaseID = id->GetString(1);
    admin.reset();
    auto value = [&](const char* iKey) {
        const QRegularExpression pattern(QStringLiteral("%1=\"([^\"]*)\"").arg(iKey));
        return pattern.match(server.ConnectionString).captured(1);
    };
    Ref<TNetworkSQLDBConnection> network(NewObject<TNetworkSQLDBConnection>(fInstance.Self()));
    network->SetServerType(stPG);
    network->SetHost(value("Server"));
    network->SetPort(value("Port"));
    network->SetDatabase(value("Database"));
    network->SetUser(value("User_name"));
    network->SetPassword(value("Password"));
    network->SetDatabaseID(databaseID);
    network->SetAuthPassword(kPassword);
    network->SetPlaylistCacheHours(0);
    Show(network);
    Expand(Root());
    ASSERT_EQ(Model().rowCount(Root()), 4);

    // The connection keeps its state while its server is away (each request tries the
    // server anew): a refill says what failed, and one after the server is back brings the
    // rows and takes the error away.
    QLabel* status = fForm->StatusLabel();
    ASSERT_TRUE(server.Run(QStringLiteral("halt"), QString())) << server.Error.toStdString();
    const QModelIndex folders = Model().index(0, 0, Root());
    Expand(folders);
    EXPECT_EQ(Model().rowCount(folders), 0);
    ASSERT_TRUE(status->isVisible());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Error: ")))
        << status->text().toStdString();
    EXPECT_FALSE(Model().hasChildren(folders)) << "a row that could not be filled";

    ASSERT_TRUE(server.Run(QStringLiteral("resume"), QString())) << server.Error.toStdString();
    ASSERT_TRUE(ServeEventsUntil(
        [&] {
            fForm->TreeView()->collapse(Root());
            Expand(Root());
            if (Model().rowCount(Root()) == 0)
                return false;
            Expand(Model().index(0, 0, Root()));
            return Model().rowCount(Model().index(0, 0, Root())) > 0;
        },
        60s));
    EXPECT_TRUE(status->isHidden()) << status->text().toStdString();
}

QStringList WeekHourTitles(const Ref<IPlaylist>& iHour)
{
    QStringList titles;
    for (std::int32_t i = 0; iHour && i < iHour->GetCount(); ++i)
        titles << iHour->GetItem(i)->GetTitle();
    return titles;
}

TEST(DatabasePlaylistLibraryTest, AWeekOfTheMiniSchedulerIsBrowsedHourByHour)
{
    EnsureWidgetApplication();
    testsupport::TempDir folder;
    TLibraryBrowserInstance instance;
    RegisterTemplateItemClasses(Ref<IFactory>(&instance.fFactory));
    TSQLMusicDatabase library(QStringLiteral("SQLite"), folder.Path());
    library.Setup(kPassword);
    const Ref<TBaseSQLDBConnection> connection = library.Configured(instance.Self(), kPassword);
    Ref<IDBAccess> access
        = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
    const QString second
        = access
              ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                  JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Second\"}")), nullptr)
              ->AsObject()
              ->FindString(QStringLiteral("ID"), QString());
    access = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
    const Ref<IPlaylistItem> song
        = instance.fFactory.CreateFilePlaylistItem(QStringLiteral("/music/song.mp3"), {});
    song->SetTitle(QStringLiteral("Song"));
    song->SetDuration(180);
    const QString hour = testsupport::PostSpecificHourTemplate(
        access, instance.Self(), QStringLiteral("Song hour"), access->AddPlaylistItem(song, {}));
    const QStringList stations { QStringLiteral("1"), second };
    for (const QString& station : stations)
        testsupport::PutHourAssignment(access, hour, testsupport::AllHours(), station);

    // A week of two stations, 168 hours each, generated and stored in one batch.
    TDBSchedulerParameters week;
    week.FirstDay = QDate(2026, 3, 2);
    week.LastDay = QDate(2026, 3, 8);
    week.Hours
        = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 };
    TDBMiniScheduler scheduler(instance.Self(), access, 0, week);
    TDBSlotPlaylists list;
    ASSERT_TRUE(scheduler.Generate(stations, nullptr, list));
    ASSERT_EQ(list.size(), 336u);
    EXPECT_EQ(
        SaveSlotPlaylists(instance.Self(), access, 0, list, false, nullptr, nullptr).Stored, 336);

    // The playout's playlist browser on the program's database list.
    instance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(connection.get())));
    connection->SetActive(true);
    ASSERT_TRUE(ServeEventsUntil([&] { return connection->GetState() == dsConnected; }, 60s))
        << connection->GetErrorMessage().toStdString();
    TDatabasePlaylistPresenter presenter(
        instance.Self(), [] { return EncodeDateTime(2026, 3, 4, 14, 35); });
    presenter.LoadEntries();
    const auto wait
        = [&] { return ServeEventsUntil([&] { return presenter.Pending() == 0; }, 60s); };
    ASSERT_TRUE(wait());
    EXPECT_NEAR(presenter.Slot(), EncodeDateTime(2026, 3, 4, 14), 1e-7);
    EXPECT_EQ(WeekHourTitles(presenter.Playlist()), QStringList { "Song" });
    struct TStep {
        const char* Name;
        std::function<void()> Do;
        TDateTime Slot;
        bool Stored;
    };
    const std::vector<TStep> steps {
        { "the first hour of the week",
            [&] {
                presenter.SelectDate(EncodeDateTime(2026, 3, 2));
                presenter.SelectHour(1);
            },
            EncodeDateTime(2026, 3, 2), true },
        { "the last hour of the week",
            [&] {
                presenter.SelectDate(EncodeDateTime(2026, 3, 8));
                presenter.SelectHour(24);
            },
            EncodeDateTime(2026, 3, 8, 23), true },
        { "past the week", [&] { presenter.Next(); }, EncodeDateTime(2026, 3, 9), false },
        { "back into it", [&] { presenter.Previous(); }, EncodeDateTime(2026, 3, 8, 23), true },
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        ASSERT_TRUE(wait());
        EXPECT_NEAR(presenter.Slot(), step.Slot, 1e-7);
        EXPECT_EQ(WeekHourTitles(presenter.Playlist()),
            step.Stored ? QStringList { "Song" } : QStringList {});
    }
    access = nullptr;
    connection->SetActive(false);
}

} // namespace
