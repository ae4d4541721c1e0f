// The configured connections to SQL music databases on real engines: a ".qvdb" file on
// SQLite in write-ahead-log mode and the files it refuses, databases on the PostgreSQL and
// MariaDB servers of tests/fixtures from their settings (a password with a quote and a
// ";" among them), the schema versions the program works with, the statements of
// ExecuteSQL, and items saved back through the connection.

#include "DBTestInstance.h"
#include "SQLMusicDatabases.h"

#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/QuorvaneTypes.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DatabaseCopy.h"
#include "db/intf/StationGroups.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace sqldbconnectiontest {

// Gives the first column of the first row as text. No row at all and a row holding empty text both
// come back as an empty string, so a caller that needs a row must check for that itself.
QString Scalar(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? r->GetString(1) : QString();
}

// The message of the failure of iCall, empty when it succeeds.
template <class F> QString FailureOf(F&& iCall)
{
    // Success is reported as an empty string, so a failure whose message is empty would pass for
    // success. Anything thrown that is neither of the two types below leaves this function and
    // fails the test in the framework.
    try {
        iCall();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Tests written with TEST_F directly on this fixture run once and have no parameter, so they must
// not call GetParam(); the tests of the derived fixture run once per engine.
class SQLDBConnectionTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { fInstance = TSQLMusicInstance::New(fFolder.Path()); }
    // The instance owns the factory and the factory holds the instance, so the two would keep each
    // other alive if Release did not break the circle.
    void TearDown() override { fInstance->Release(); }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    TFactory& Factory() { return fInstance->Factory(); }

    // Declared before the instance and so destroyed after it: the folder is still there while the
    // instance goes.
    testsupport::TempDir fFolder;
    Ref<TSQLMusicInstance> fInstance;
};

// Adds a database of the engine named by the test parameter, with its schema made, and at most one
// configured connection that TearDown closes.
class SQLDBEngineTest : public SQLDBConnectionTest {
protected:
    void SetUp() override
    {
        // This comes before the skip below because TearDown also runs for a skipped test, and the
        // base TearDown uses the instance without checking it.
        SQLDBConnectionTest::SetUp();
        fDB = std::make_unique<TSQLMusicDatabase>(QLatin1String(GetParam()), fFolder.Path());
        // Only a server whose port is missing from the environment gives a reason, so the SQLite
        // tests are not skipped here.
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fDB->Setup(kAdminPassword);
    }
    void TearDown() override
    {
        // The order matters. The connection is closed first, because destroying the database
        // object drops a server database, which PostgreSQL refuses while another session is
        // connected to it. The instance goes last, since the connection was created in it. The
        // connection is null when the test was skipped or did not call Connected.
        if (fConnection)
            fConnection->SetActive(false);
        fConnection = nullptr;
        fDB.reset();
        SQLDBConnectionTest::TearDown();
    }
    // Keeps the connection in fConnection so that TearDown can close it. A second call in one test
    // would replace the first connection without closing it. A failed sign-in throws and so fails
    // the test.
    Ref<TBaseSQLDBConnection> Connected()
    {
        fConnection = fDB->Configured(Instance(), kAdminPassword);
        fConnection->ConnectSync(amCredentials, QString(), QString());
        return fConnection;
    }
    // Changes the stored version over a connection of its own. Being an UPDATE, it has no effect
    // once the row has been deleted.
    void SetSchemaVersion(int iVersion)
    {
        fDB->Connect()
            ->PrepareStatement(
                QStringLiteral("UPDATE config SET value = '%1' WHERE name = 'schemaversion'")
                    .arg(iVersion))
            ->ExecuteUpdatePrepared();
    }

    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
};

TEST_P(SQLDBEngineTest, ConnectsFromItsSettingsAndRunsStatementsWithBoundValues)
{
    const Ref<TBaseSQLDBConnection> connection = Connected();
    EXPECT_EQ(connection->GetState(), dsConnected);
    EXPECT_EQ(connection->GetServerType(), fDB->ServerType);
    EXPECT_EQ(connection->GetUniqueID(), QStringLiteral("QuorvaneDB:") + fDB->DatabaseID());
    // SQLite keeps foreign_keys per connection, so it is asked on a connection that the tested
    // object made itself. The journal mode, by contrast, is stored in the file.
    if (fDB->ServerType == stSQLite) {
        const SQLConnectionPtr own = connection->CreateSQLConnection();
        EXPECT_EQ(Scalar(own, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
        EXPECT_EQ(Scalar(own, QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
    }
    // A value that looks like SQL stays a value.
    const QString odd = QStringLiteral("x'); DELETE FROM stations; --");
    // The result is the number of changed rows, so 1 also shows that Setup left a station with idx
    // 1. Pasted into the text, the quote in the value would have ended the literal early. The name
    // is then read back over a second connection, which sees it only once it is committed.
    EXPECT_EQ(
        connection->ExecuteSQL(
            QStringLiteral("UPDATE stations SET name = :name WHERE idx = 1"), { { "name", odd } }),
        1);
    EXPECT_EQ(
        Scalar(fDB->Connect(), QStringLiteral("SELECT name FROM stations WHERE idx = 1")), odd);
}

// Without compatibility mode only version 25 connects. The mode lowers the minimum by one, to 24,
// which is why 23 is then refused with "need 24". It does not raise the upper limit, so 26 fails
// with the same message either way.
TEST_P(SQLDBEngineTest, SchemaVersionsTheProgramWorksWith)
{
    const struct {
        int Version;
        bool Compatibility;
        // The exact message expected, or empty when the connection must succeed.
        const char* Failure;
    } cases[] = {
        { 25, false, "" },
        { 25, true, "" },
        { 24, false, "Invalid schema version (found 24, need 25). Please upgrade your database." },
        { 24, true, "" },
        { 23, true, "Invalid schema version (found 23, need 24). Please upgrade your database." },
        { 26, false,
            "Invalid schema version (found 26, need 25). Please upgrade the K&V STROVEL software "
            "on this computer." },
        { 26, true,
            "Invalid schema version (found 26, need 25). Please upgrade the K&V STROVEL software "
            "on this computer." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << (c.Compatibility ? " compatible" : ""));
        SetSchemaVersion(c.Version);
        Ref<TBaseSQLDBConnection> connection = fDB->Configured(Instance(), kAdminPassword);
        // The option is added to those already set, and before ConnectSync, where the version is
        // checked.
        if (c.Compatibility)
            connection->SetOptions(connection->GetOptions().Include(dboCompatibilityMode));
        EXPECT_EQ(FailureOf([&] { connection->ConnectSync(amCredentials, QString(), QString()); }),
            QLatin1String(c.Failure));
        // Looks at the first character of the expected message: for "" it is the terminating zero,
        // so the state must be dsConnected.
        EXPECT_EQ(connection->GetState(), *c.Failure ? dsDisconnected : dsConnected);
        // These connections are not held in fConnection, so TearDown would not close them, and an
        // open one could stop the database from being dropped.
        connection->SetActive(false);
    }
    // The loop ends on version 26, so 25 is put back first; the failure below then comes from the
    // missing row alone. This part stays last because SetSchemaVersion cannot bring the row back.
    SetSchemaVersion(25);
    fDB->Connect()
        ->PrepareStatement(QStringLiteral("DELETE FROM config WHERE name = 'schemaversion'"))
        ->ExecuteUpdatePrepared();
    Ref<TBaseSQLDBConnection> connection = fDB->Configured(Instance(), kAdminPassword);
    EXPECT_EQ(FailureOf([&] { connection->ConnectSync(amCredentials, QString(), QString()); }),
        QStringLiteral("Unable to retrieve schema version"));
}

// Follows one item through both ways of saving: the first save inserts it, and the save of the
// item read back changes the same row. The final count of 1 tells an update from a second insert,
// which the title alone would not.
TEST_P(SQLDBEngineTest, SavedItemsGoBackToTheDatabase)
{
    const Ref<TBaseSQLDBConnection> connection = Connected();
    EXPECT_TRUE(connection->GetCapabilities().Contains(dcUpdateItem));
    Ref<IPersistentObject> record = CreatePersistentObject();
    record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
    Ref<IPlaylistItem> item = Factory().CreatePlaylistItemFromPersistentObject(record);
    item->AsFile()->SetFilename(QStringLiteral("/music/song.mp3"));
    item->SetTitle(QStringLiteral("First Title"));
    // An item of no database is added.
    connection->SavePlaylistItem(item);
    // The table starts empty, so the highest idx is that of the item just saved. Everything below
    // depends on it, hence the ASSERT.
    const QString id = Scalar(fDB->Connect(), QStringLiteral("SELECT MAX(idx) FROM items"));
    ASSERT_FALSE(id.isEmpty());

    Ref<IPlaylistItem> stored = connection->CreatePlaylistItem(id);
    EXPECT_EQ(stored->GetDatabase(), connection->GetUniqueID());
    EXPECT_EQ(stored->GetTitle(), QStringLiteral("First Title"));
    stored->SetTitle(QStringLiteral("It's \"Second\""));
    connection->SavePlaylistItem(stored);
    // Loads the item anew instead of asking the changed object, so the title is known to have
    // reached the database with both kinds of quotes intact.
    EXPECT_EQ(connection->CreatePlaylistItem(id)->GetTitle(), QStringLiteral("It's \"Second\""));
    EXPECT_EQ(
        Scalar(fDB->Connect(), QStringLiteral("SELECT COUNT(*) FROM items")), QStringLiteral("1"))
        << "an item of the database is updated, not added";
}

TEST_P(SQLDBEngineTest, TheAccessOfAConnectionIsCopied)
{
    const Ref<IDBAccess> access = Connected()->CreateAccess(false);
    TDatabaseCopyTarget target;
    target.Database = fFolder.File(QStringLiteral("copy.qvdb"));
    EXPECT_GT(CloneDatabase(access, target, {}), 0);
    // Only names the file that CloneDatabase wrote; Setup is not called on it. Connecting would
    // create a missing file, so it is the equal "dbid" that proves the copy. The target is a
    // SQLite file for every engine, so server databases are copied across engines here.
    TSQLMusicDatabase copy(QStringLiteral("SQLite"), fFolder.Path(), QStringLiteral("copy.qvdb"));
    EXPECT_EQ(copy.DatabaseID(), fDB->DatabaseID());
    EXPECT_EQ(FailureOf([&] { CloneDatabase({}, target, {}); }),
        QStringLiteral("Only a database opened over SQL can be copied."));
}

// TSQLMusicDatabase compares these names: anything other than "SQLite" and "PG" is taken as MySQL.
INSTANTIATE_TEST_SUITE_P(Engines, SQLDBEngineTest, testing::Values("SQLite", "PG", "MySQL"));

// Both files have the same content and differ only in name, so "old.db" is refused for its
// extension, while "Music.QVDB" shows that upper case is accepted.
TEST_F(SQLDBConnectionTest, LocalFilesItRefuses)
{
    TSQLMusicDatabase db(QStringLiteral("SQLite"), fFolder.Path(), QStringLiteral("Music.QVDB"));
    db.Setup(kAdminPassword);
    QFile::copy(db.Database, fFolder.File(QStringLiteral("old.db")));
    Ref<TLocalSQLDBConnection> local(NewObject<TLocalSQLDBConnection>(Instance()));
    const struct {
        QString File;
        const char* Failure;
    } cases[] = {
        { db.Database, "" },
        { fFolder.File(QStringLiteral("missing.qvdb")), "File not found." },
        { QString(), "File not found." },
        { fFolder.Path(), "File not found." },
        { fFolder.File(QStringLiteral("old.db")),
            "This does not seem to be a Unicode database file. Please perform a Unicode "
            "conversion from the database connection properties dialog." },
    };
    // One object serves all the cases, so each SetFilename must fully replace the file before it.
    // The check happens in GetConnectionString, before any connection is opened.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        local->SetFilename(c.File);
        EXPECT_EQ(FailureOf([&] { local->GetConnectionString(); }), QLatin1String(c.Failure));
    }
    EXPECT_FALSE(QFile::exists(fFolder.File(QStringLiteral("missing.qvdb"))))
        << "a configured connection makes no file";
}

TEST_F(SQLDBConnectionTest, SettingsRoundTripWithTheDataFolderAndOlderTypes)
{
    Ref<TLocalSQLDBConnection> local(NewObject<TLocalSQLDBConnection>(Instance()));
    local->SetFilename(fFolder.Path() + QStringLiteral("/Databases/music.qvdb"));
    Ref<IConfigValues> config = local->GetConfig();
    // The part of the path up to the data folder becomes "$DATAFOLDER\", while the rest keeps its
    // forward slash. Reading the settings back below must give the full path again.
    EXPECT_EQ(config->ReadString(QStringLiteral("Filename"), QString()),
        QStringLiteral("$DATAFOLDER\\Databases/music.qvdb"));
    EXPECT_EQ(config->IndexOfName(QStringLiteral("Synchronous")), -1) << "written only when set";
    Ref<TLocalSQLDBConnection> back(NewObject<TLocalSQLDBConnection>(Instance()));
    back->SetConfig(config);
    EXPECT_EQ(back->GetFilename(), local->GetFilename());

    Ref<TNetworkSQLDBConnection> network(NewObject<TNetworkSQLDBConnection>(Instance()));
    EXPECT_EQ(network->GetServerType(), stPG) << "the default";
    EXPECT_EQ(network->GetAuthUser(), QStringLiteral("admin"));
    EXPECT_EQ(network->GetAuthPassword(), QString()) << "no password is built in";
    network->SetServerType(stMySQL);
    network->SetPassword(QStringLiteral("pa\"ss;word"));
    config = network->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("ServerType"), QString()), QStringLiteral("MySQL"));
    EXPECT_NE(
        config->ReadString(QStringLiteral("Password"), QString()), QStringLiteral("pa\"ss;word"))
        << "stored encoded";
    Ref<TNetworkSQLDBConnection> again(NewObject<TNetworkSQLDBConnection>(Instance()));
    again->SetConfig(config);
    EXPECT_EQ(again->GetServerType(), stMySQL);
    EXPECT_EQ(again->GetPassword(), QStringLiteral("pa\"ss;word"));

    // The database list finds the classes also by the identifiers of older configurations.
    const auto classOf = [&](const char* iType) -> QString {
        // Takes the first class that accepts the identifier and returns its current ID, so "DBPro"
        // gives "DBNetworkSQL". An identifier that no class accepts gives an empty string, which
        // fails the comparison.
        for (const Ref<IFactoryClass>& c : Factory().GetClasses(IDatabase::IID))
            if (c->SupportsClassID(QLatin1String(iType)))
                return c->GetClassID();
        return {};
    };
    for (const char* type : { "DBLocalSQL", "DBLite", "QuorvaneDBLite" })
        EXPECT_EQ(classOf(type), QStringLiteral("DBLocalSQL")) << type;
    for (const char* type :
        { "DBNetworkSQL", "DBPro", "QuorvaneDBPro", "QuorvaneDBProMSSQL", "QuorvaneDBProMySQL" })
        EXPECT_EQ(classOf(type), QStringLiteral("DBNetworkSQL")) << type;
}

// A server sign-in whose password holds what a connection string would read as syntax.
TEST_F(SQLDBConnectionTest, APasswordWithQuotesAndSemicolonsSignsIn)
{
    TSQLMusicDatabase db(QStringLiteral("PG"), fFolder.Path());
    if (!db.SkipReason.isEmpty())
        GTEST_SKIP() << db.SkipReason.toStdString();
    // Roles belong to the whole server and not to one database, so the process ID keeps parallel
    // runs apart, and dropping the test database would not remove the role.
    const QString role = QStringLiteral("quorvane_quoted_%1").arg(getpid());
    // Joined unquoted into a connection string, this would end at the first ";" and go on as a
    // port setting.
    const QString password = QStringLiteral("a\"b;Port=1;c=\"\"d");
    const SQLConnectionPtr admin = db.Connect();
    // PostgreSQL takes no bound values in CREATE ROLE, so the password is written into the
    // statement with single quotes doubled.
    admin
        ->PrepareStatement(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                               .arg(role, QString(password).replace(u'\'', QStringLiteral("''"))))
        ->ExecuteUpdatePrepared();
    // FailureOf holds back an exception so that the role is dropped whatever happens; the outcome
    // is checked only after that.
    const QString signedIn = FailureOf([&] {
        const SQLConnectionPtr c = TNetworkSQLDBConnection::CreateConnection(
            stPG, db.Host, db.Port, db.Database, role, password, QString());
        EXPECT_EQ(Scalar(c, QStringLiteral("SELECT current_user")), role);
    });
    admin->PrepareStatement(QStringLiteral("DROP ROLE %1").arg(role))->ExecuteUpdatePrepared();
    EXPECT_EQ(signedIn, QString());
}

} // namespace sqldbconnectiontest
