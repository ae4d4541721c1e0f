// The database tree on the system's own music databases: a library file on SQLite made by
// the test, and a database on a PostgreSQL server of the test's own that is stopped while
// the browser is open and started again.

#include "BrowsersFixture.h"

#include "db/OwnDatabaseServer.h"
#include "db/SQLMusicDatabases.h"

#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"

#include "app/DatabaseList.h"

#include "core/InstanceDataIntf.h"

#include <QLabel>
#include <QRegularExpression>

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kPassword = QStringLiteral("tree-Admin-1");

class TLibraryInstance : public TBrowserTestInstance {
public:
    TLibraryInstance()
    {
        RegisterSQLDBConnectionClasses(fFactory);
        fAttributes = CreateStandardAttributeList(Self());
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self(), false));
    }
    ~TLibraryInstance() override
    {
        fDatabases = nullptr;
        fAttributes = nullptr;
    }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }

    Ref<IStandardAttributeList> fAttributes;
    Ref<IDatabaseList> fDatabases;
};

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
    TLibraryInstance fInstance;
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

} // namespace
