// The SQL backend on an SQLite music database: signing in, the dispatcher and the
// general routes.

#include "app/SimpleAuthIntf.h"
#include "AuthTestSupport.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/SQLDBBackend.h"
#include "db/SQLTempTable.h"
#include "db/SchemaSetup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Drives TSQLDBBackend through ProcessRequest on a fresh SQLite file for each test, and checks the
// answers as JSON text and the effects as rows read over the same connection. SetUp creates the
// schema and signs in as the administrator, and Request builds the TDBRequest that Json and
// Failure turn into comparable text. The helpers go through fBackend, so a test changes the acting
// user by assigning another backend to it. Count goes round the backend with plain SQL, which
// shows what a route really left in a table. Separate tests without this fixture cover the choice
// of errors worth a retry and the lifetime of temporary tables.
class SQLDBBackendTest : public testing::Test {
protected:
    // The order matters: the backend signs in while it is constructed, so the schema and the
    // administrator password have to be in the database before NewBackend runs.
    void SetUp() override
    {
        fConnection = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\"%1\";")
                                              .arg(fFolder.File(QStringLiteral("music.qvdb"))));
        SetupDatabase(fConnection, stSQLite, {}, kAdminPassword);
        fBackend = NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword));
    }
    // Throws EAccessDenied when the sign-in is refused, so constructing a backend is itself the
    // check. Each backend shares fInstance and fConnection, and so sees the rows the others wrote.
    // iSchemaVersion is only what the constructor is told: the database is built once in SetUp and
    // stays the same when a test passes 24.
    Ref<ISQLDBBackend> NewBackend(const TDBAuthData& iAuth, int iSchemaVersion = 25)
    {
        return Ref<ISQLDBBackend>(
            NewObject<TSQLDBBackend>(fInstance, stSQLite, fConnection, iAuth, iSchemaVersion));
    }
    // Sends one request as the user of the current fBackend and lets its exceptions through.
    // APIVersion is left at its default, which the dispatcher accepts.
    Ref<IPersistentStorage> Request(const QString& iMethod, const QString& iPath,
        const QString& iUpload = QString(), const QString& iStation = QString(),
        const QStringList& iParameters = {})
    {
        TDBRequest r;
        r.Method = iMethod;
        r.Document = iPath;
        r.Station = iStation;
        // Without parameters the list is left unset rather than created empty.
        if (!iParameters.isEmpty()) {
            r.Parameters = CreateStrings();
            r.Parameters->AddStringArray(iParameters);
        }
        // An empty iUpload means no document at all, which a route can tell from an empty one:
        // POST /config answers "Missing upload document" only in the first case. To send an empty
        // JSON string, pass the two quote characters.
        if (!iUpload.isEmpty())
            r.UploadDocument = JSONToPersistentStorage(iUpload);
        return fBackend->ProcessRequest(r, nullptr);
    }
    std::string Json(
        const QString& iMethod, const QString& iPath, const QString& iUpload = QString())
    {
        // Comparing the text also pins the order of the members and their JSON types, for example
        // an ID as "1" but an ItemCount as 1.
        return Request(iMethod, iPath, iUpload)->AsJSon().toStdString();
    }
    QString Count(const QString& iTable, const QString& iWhere = QStringLiteral("1=1"))
    {
        // The count comes back as text, so tests compare it with "2" and not 2. Table and
        // condition are pasted into the statement as they are.
        return QueryText(
            fConnection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(iTable, iWhere));
    }
    // The message of the exception the request raises, prefixed by its kind.
    QString Failure(const QString& iMethod, const QString& iPath,
        const QString& iUpload = QString(), const QString& iStation = QString())
    {
        // A refused route gives, for example, "404 The requested resource was not found.", "denied
        // Access denied" or "invalid Invalid number: x". An exception of another kind is not
        // caught here and fails the running test.
        try {
            Request(iMethod, iPath, iUpload, iStation);
        } catch (const EDBBackendException& e) {
            // Content is the longer text: for a wrong API version it names the version and the
            // supported range, where Message has the bare "Invalid API Version".
            return QStringLiteral("%1 %2").arg(e.Code()).arg(e.Content());
        } catch (const EAccessDenied& e) {
            return QStringLiteral("denied ") + e.Message();
        } catch (const EInvalidRequest& e) {
            return QStringLiteral("invalid ") + e.Message();
        }
        // Reached when the request succeeds, so a missing refusal shows up as an ordinary mismatch
        // in the caller.
        return QStringLiteral("no failure");
    }

    // Members are destroyed in reverse order, so the folder goes last, after the backend and the
    // connection that use the database file in it.
    testsupport::TempDir fFolder;
    Ref<IInstanceData> fInstance = NewDBTestInstance();
    SQLConnectionPtr fConnection;
    Ref<ISQLDBBackend> fBackend;
};

TEST_F(SQLDBBackendTest, SignIn)
{
    EXPECT_EQ(fBackend->GetPermissions()->GetUserLevel(), ulAdmin);
    // The copy does not reach the backend.
    fBackend->GetPermissions()->SetUserLevel(ulReadOnly);
    // GetPermissions gives a copy: after setting that one to ulReadOnly, a second call still says
    // ulAdmin. If it handed out the backend's own object, a caller could change its rights.
    EXPECT_EQ(fBackend->GetPermissions()->GetUserLevel(), ulAdmin);
    EXPECT_TRUE(fBackend->IsConnectionAlive());

    EXPECT_THROW(
        NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), QStringLiteral("x"))),
        EAccessDenied);
    EXPECT_THROW(NewBackend(TDBAuthData::NewToken(QStringLiteral("no such token"))), EAccessDenied);

    // A stored user, and a token of hers.
    const int scope = ScopeID(fConnection, QStringLiteral(""));
    // Salt and hash belong together with the password Secret, which the sign-ins below use.
    // Changing one of the three alone makes them fail.
    AddUser(fConnection, scope, QStringLiteral("dj"), QStringLiteral("salt"),
        QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"), LevelText(fInstance, ulDJ));
    Ref<ISQLDBBackend> dj
        = NewBackend(TDBAuthData::NewCredentials(QStringLiteral("dj"), QStringLiteral("Secret")));
    EXPECT_EQ(dj->GetPermissions()->GetUserLevel(), ulDJ);
    QString token;
    QString refresh;
    // The manager works on the same instance and connection as the backends, so the token it
    // issues is known to the one created next. The refresh token is received but not used.
    TDBSimpleAuthManager(fInstance, fConnection)
        .RequestToken(QStringLiteral("dj"), QStringLiteral("Secret"), token, refresh);
    EXPECT_EQ(NewBackend(TDBAuthData::NewToken(token))->GetPermissions()->GetUserLevel(), ulDJ);
    // Not an administrator: the admin routes refuse her.
    fBackend = dj;
    // Only the status code is compared, which leaves the wording of the refusal free to change.
    EXPECT_EQ(
        Failure(QStringLiteral("POST"), QStringLiteral("/config"), QStringLiteral("{\"a\":\"1\"}"))
            .left(3),
        "403");
    // The refusal has to come before the write: no row for the setting may exist afterwards.
    EXPECT_EQ(Count(QStringLiteral("config"), QStringLiteral("name='a'")), "0");
}

TEST_F(SQLDBBackendTest, OlderSchemaAdmitsTheAdministratorOnly)
{
    // Version 24 has the administrator password but no user tables.
    EXPECT_EQ(NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 24)
                  ->GetPermissions()
                  ->GetUserLevel(),
        ulAdmin);
    // The name and the password both count: first the right name with a wrong password is refused,
    // then another name with the right password.
    EXPECT_THROW(
        NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), QStringLiteral("x")), 24),
        EAccessDenied);
    EXPECT_THROW(
        NewBackend(TDBAuthData::NewCredentials(QStringLiteral("anyone"), kAdminPassword), 24),
        EAccessDenied);
    // Tokens are refused altogether at this version.
    EXPECT_THROW(NewBackend(TDBAuthData::NewToken(QStringLiteral("t")), 24), EAccessDenied);
    // The older programs of such a database read the older form: it stays as it is.
    const QString sha1 = QStringLiteral("F4E7A8740DB0B7A0BFD8E63077261475F61FC2A6");
    // Written with plain SQL, since the config route refuses this name.
    ExecWith(fConnection, QStringLiteral("UPDATE config SET value=:p1 WHERE name='adminpassword'"),
        { sha1 });
    // No expectation is needed around this sign-in: if the older form were not accepted, the
    // constructor would throw and the test would fail.
    NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), QStringLiteral("Secret")), 24);
    // Reads the row after the successful sign-in. Rewriting it in a newer form at that moment
    // would change this text.
    EXPECT_EQ(QueryText(fConnection,
                  QStringLiteral("SELECT value FROM config WHERE name='adminpassword'")),
        sha1);
    // With no stored password, an empty one must not pass as equal to the missing value; otherwise
    // anyone could sign in as admin.
    ExecWith(fConnection, QStringLiteral("DELETE FROM config WHERE name='adminpassword'"));
    EXPECT_THROW(NewBackend(TDBAuthData::NewCredentials(QStringLiteral("admin"), QString()), 24),
        EAccessDenied);
}

TEST_F(SQLDBBackendTest, Dispatcher)
{
    // The inner quotes belong to the answer, which is a JSON string.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/ping")), "\"pong\"");
    const QString notFound = QStringLiteral("404 The requested resource was not found.");
    EXPECT_EQ(Failure(QStringLiteral("GET"), QStringLiteral("/nothing")), notFound);
    // The method is compared with its case, and the path as a whole: "get" and a trailing slash
    // both end in the same 404 as an unknown route.
    EXPECT_EQ(Failure(QStringLiteral("get"), QStringLiteral("/ping")), notFound);
    EXPECT_EQ(Failure(QStringLiteral("GET"), QStringLiteral("/ping/")), notFound);

    // 0 and 2 are the neighbours of the one supported version, 1. The request is built by hand
    // because Request has no argument for the version.
    for (int version : { 0, 2 }) {
        TDBRequest r;
        r.APIVersion = version;
        r.Method = QStringLiteral("GET");
        r.Document = QStringLiteral("/ping");
        try {
            fBackend->ProcessRequest(r, nullptr);
            // Reached only when the version was accepted; the number tells which one.
            ADD_FAILURE() << version;
        } catch (const EDBBackendException& e) {
            EXPECT_EQ(e.Code(), 400);
            EXPECT_EQ(e.Message(), "Invalid API Version");
            EXPECT_EQ(e.Content(),
                QStringLiteral("Invalid API Version %1, supported by this server: 1 to 1")
                    .arg(version));
        }
    }
    // A route that fails leaves nothing behind, and the connection takes the next request.
    EXPECT_EQ(Failure(QStringLiteral("DELETE"), QStringLiteral("/storages/x")),
        "invalid Invalid number: x");
    // The same backend and connection serve this after the failed DELETE. A transaction left open
    // by the failure could get in the way of later requests.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/ping")), "\"pong\"");
}

TEST_F(SQLDBBackendTest, ConfigRoutesKeepTheAdministratorPassword)
{
    // One POST stores one setting. Of the two members sent here Colour gets a row and Other does
    // not, as the count below shows, and the answer is a JSON null.
    EXPECT_EQ(Json(QStringLiteral("POST"), QStringLiteral("/config"),
                  QStringLiteral("{\"Colour\":\"blue\",\"Other\":\"x\"}")),
        "null");
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/config/Colour")), "\"blue\"");
    // A setting that does not exist reads as an empty string, not as a 404.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/config/Missing")), "\"\"");
    EXPECT_EQ(Count(QStringLiteral("config"), QStringLiteral("name='Other'")), "0");
    Json(QStringLiteral("POST"), QStringLiteral("/config"), QStringLiteral("{\"Colour\":\"red\"}"));
    EXPECT_EQ(
        Count(QStringLiteral("config"), QStringLiteral("name='Colour' AND value='red'")), "1");

    const QString config
        = QString::fromStdString(Json(QStringLiteral("GET"), QStringLiteral("/config")));
    EXPECT_TRUE(config.contains(QStringLiteral("\"Colour\":\"red\""))) << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral("\"schemaversion\":\"25\"")));
    // Searched without regard to case, so the name may not appear in the list in any spelling.
    EXPECT_FALSE(config.contains(QStringLiteral("adminpassword"), Qt::CaseInsensitive));
    // A row of another spelling, as an engine that ignores case would find it, is hidden too.
    ExecWith(fConnection, QStringLiteral("INSERT INTO config VALUES ('AdminPassword ', 'x')"));
    EXPECT_FALSE(QString::fromStdString(Json(QStringLiteral("GET"), QStringLiteral("/config")))
                     .contains(QStringLiteral("adminpassword"), Qt::CaseInsensitive));

    // Kept to compare with after the refused writes below.
    const QString stored = QueryText(
        fConnection, QStringLiteral("SELECT value FROM config WHERE name='adminpassword'"));
    // Access is refused for other capitals and for a space at the end too. An exact comparison
    // would let "AdminPassword" through, and an engine that ignores case would then find the real
    // row.
    for (const char* name : { "adminpassword", "AdminPassword", "ADMINPASSWORD", "adminpassword " })
        EXPECT_EQ(Failure(QStringLiteral("GET"), QStringLiteral("/config/") + QLatin1String(name)),
            "denied Access denied")
            << name;
    // Writing is guarded in the same way, here with a space in front.
    for (const char* name : { "adminpassword", "AdminPassword", " ADMINPASSWORD" })
        EXPECT_EQ(Failure(QStringLiteral("POST"), QStringLiteral("/config"),
                      QStringLiteral("{\"%1\":\"mine\"}").arg(QLatin1String(name))),
            "denied Access denied")
            << name;
    // The refusals alone do not prove that nothing was written; the unchanged value does.
    EXPECT_EQ(QueryText(fConnection,
                  QStringLiteral("SELECT value FROM config WHERE name='adminpassword'")),
        stored);

    // Three unusable uploads: none at all, an array instead of an object, and an object without a
    // member to store. For the last one only the kind of failure is fixed, not its text.
    EXPECT_EQ(Failure(QStringLiteral("POST"), QStringLiteral("/config")),
        "invalid Missing upload document");
    EXPECT_EQ(Failure(QStringLiteral("POST"), QStringLiteral("/config"), QStringLiteral("[1]")),
        "invalid Invalid upload document type");
    EXPECT_TRUE(Failure(QStringLiteral("POST"), QStringLiteral("/config"), QStringLiteral("{}"))
                    .startsWith(QStringLiteral("invalid")));
}

TEST_F(SQLDBBackendTest, Stations)
{
    // The answer is the uploaded object with the new ID put in. The first one added gets 2 because
    // a new database already has station 1, "Default".
    EXPECT_EQ(Json(QStringLiteral("POST"), QStringLiteral("/stations"),
                  QStringLiteral("{\"Name\":\"Two\"}")),
        "{\"ID\":\"2\",\"Name\":\"Two\"}");
    Json(QStringLiteral("POST"), QStringLiteral("/stations"),
        QStringLiteral("{\"Name\":\"Three\"}"));
    Json(QStringLiteral("PUT"), QStringLiteral("/stations/2"),
        QStringLiteral("{\"Name\":\"Second\"}"));
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/stations")),
        "[{\"ID\":\"1\",\"Name\":\"Default\"},{\"ID\":\"2\",\"Name\":\"Second\"},{\"ID\":\"3\","
        "\"Name\":\"Three\"}]");

    // Station settings: an empty string removes one.
    Request(QStringLiteral("PUT"), QStringLiteral("/stations/3/config/x"), QStringLiteral("\"1\""));
    Request(QStringLiteral("PUT"), QStringLiteral("/stations/3/config/y"), QStringLiteral("\"2\""));
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/stations/3/config")),
        "{\"x\":\"1\",\"y\":\"2\"}");
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/stations/3/config/y")), "\"2\"");
    // The upload is a JSON string of length zero, two quote characters long, so Request does send
    // a document. An empty iUpload would send none.
    Request(QStringLiteral("PUT"), QStringLiteral("/stations/3/config/x"), QStringLiteral("\"\""));
    EXPECT_EQ(
        Count(QStringLiteral("station_config"), QStringLiteral("station=3 AND name='x'")), "0");
    // Reading the removed setting gives an empty string, just like one that was never set.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/stations/3/config/x")), "\"\"");
    EXPECT_EQ(Failure(QStringLiteral("PUT"), QStringLiteral("/stations/3/config/x"),
                  QStringLiteral("{}")),
        "invalid Invalid upload document type");

    // What belongs to station 3 goes with it; items and folders stay.
    ExecWith(fConnection, QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 's')"));
    ExecWith(
        fConnection, QStringLiteral("INSERT INTO items (idx, title, storage) VALUES (5, 't', 1)"));
    ExecWith(fConnection, QStringLiteral("INSERT INTO folders (idx, name) VALUES (9, 'f')"));
    // Stations 2 and 3 get the same rows, so the test can tell a delete limited to station 3 from
    // one that empties the tables.
    for (int station : { 2, 3 }) {
        const QVariantList s { station };
        ExecWith(fConnection,
            QStringLiteral("INSERT INTO folder_config (folder, station, name, value) VALUES (9, "
                           ":p1, 'n', 'v')"),
            s);
        ExecWith(fConnection,
            QStringLiteral("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "
                           "(:p1, 0, '2026-01-01 10:00:00', 0, 5)"),
            s);
        ExecWith(fConnection,
            QStringLiteral("INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-01-01 "
                           "10:00:00', :p1, 5)"),
            s);
        ExecWith(fConnection,
            QStringLiteral("INSERT INTO item_restrictions (item, station) VALUES (5, :p1)"), s);
        ExecWith(fConnection,
            QStringLiteral("INSERT INTO playlist_attributes (station, slot, name, value) VALUES "
                           "(:p1, '2026-01-01 10:00:00', 'n', 'v')"),
            s);
    }
    // More after the number is another path: nothing is deleted.
    EXPECT_EQ(Failure(QStringLiteral("DELETE"), QStringLiteral("/stations/3/x")),
        "404 The requested resource was not found.");
    // A pattern that matched only the start of the path would have deleted station 3 here.
    EXPECT_EQ(Count(QStringLiteral("stations"), QStringLiteral("idx=3")), "1");
    Request(QStringLiteral("DELETE"), QStringLiteral("/stations/3"));
    // Default and Second are left.
    EXPECT_EQ(Count(QStringLiteral("stations")), "2");
    for (const char* table : { "folder_config", "playlist", "playlistlog", "item_restrictions",
             "playlist_attributes", "station_config" }) {
        EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("station=3")), "0") << table;
        // station_config is left out because only station 3 was given settings above, so there is
        // no row of station 2 to look for.
        if (QLatin1String(table) != QLatin1String("station_config")) {
            EXPECT_EQ(Count(QLatin1String(table), QStringLiteral("station=2")), "1") << table;
        }
    }
    // The item was in the playlist and the log of the deleted station, and the folder had a
    // setting for it. Only those links go, not the item or the folder.
    EXPECT_EQ(Count(QStringLiteral("items")), "1");
    EXPECT_EQ(Count(QStringLiteral("folders"), QStringLiteral("idx=9")), "1");
}

TEST_F(SQLDBBackendTest, Storages)
{
    // The answer repeats the upload, even the unknown member X, and adds the ID. X is not stored:
    // reading the storage below does not show it.
    EXPECT_EQ(Json(QStringLiteral("POST"), QStringLiteral("/storages"),
                  QStringLiteral("{\"Name\":\"Music\",\"DefaultLocation\":\"srv:music\",\"X\":1}")),
        "{\"Name\":\"Music\",\"DefaultLocation\":\"srv:music\",\"X\":1,\"ID\":\"1\"}");
    Json(QStringLiteral("POST"), QStringLiteral("/storages"),
        QStringLiteral("{\"Name\":\"Jingles\"}"));
    // Gives storage 1 an ItemCount of 1 and later keeps it from being deleted.
    ExecWith(
        fConnection, QStringLiteral("INSERT INTO items (idx, title, storage) VALUES (5, 't', 1)"));
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/storages/1")),
        "{\"ID\":\"1\",\"Name\":\"Music\",\"Description\":\"\",\"DefaultLocation\":\"srv:music\","
        "\"ItemCount\":1}");
    // PUT replaces the whole record. Only Description is sent, so the name "Jingles" is emptied,
    // as the list below shows; a caller has to send the members it wants to keep.
    Json(QStringLiteral("PUT"), QStringLiteral("/storages/2"),
        QStringLiteral("{\"Description\":\"d\"}"));
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/storages")),
        "[{\"ID\":\"1\",\"Name\":\"Music\",\"Description\":\"\",\"DefaultLocation\":\"srv:music\","
        "\"ItemCount\":1},{\"ID\":\"2\",\"Name\":\"\",\"Description\":\"d\",\"DefaultLocation\":"
        "\"\",\"ItemCount\":0}]");
    // What a sign-in reads: the same list without the counts.
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/storages"), QString(), QString(),
                  { QLatin1String(kStoragesUncountedFlag) })
                  ->AsJSon()
                  .toStdString(),
        "[{\"ID\":\"1\",\"Name\":\"Music\",\"Description\":\"\",\"DefaultLocation\":\"srv:music\"},"
        "{\"ID\":\"2\",\"Name\":\"\",\"Description\":\"d\",\"DefaultLocation\":\"\"}]");
    EXPECT_EQ(Failure(QStringLiteral("GET"), QStringLiteral("/storages/7")),
        "404 The requested resource was not found.");
    // Anchored: more after the number changes nothing.
    EXPECT_EQ(Failure(QStringLiteral("PUT"), QStringLiteral("/storages/2/x"), QStringLiteral("{}")),
        "404 The requested resource was not found.");

    // Item 5 still refers to storage 1, so the delete is refused and both rows stay. Storage 2 has
    // no items and can go.
    EXPECT_EQ(Failure(QStringLiteral("DELETE"), QStringLiteral("/storages/1")),
        "invalid The storage cannot be removed because it is in use.");
    EXPECT_EQ(Count(QStringLiteral("storages")), "2");
    Request(QStringLiteral("DELETE"), QStringLiteral("/storages/2"));
    EXPECT_EQ(Count(QStringLiteral("storages")), "1");
}

TEST_F(SQLDBBackendTest, SubPlaylists)
{
    // A new database already answers with the master playlist, at 3600.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/subplaylists")),
        "[{\"Name\":\"Master Playlist\",\"Group\":\"\",\"TargetDuration\":3600}]");
    // The upload replaces the whole list, and its first entry stands for the master playlist: its
    // TargetDuration is taken, its name is not. The empty object still becomes an entry, with an
    // empty name and a duration of 0.
    Request(QStringLiteral("PUT"), QStringLiteral("/subplaylists"),
        QStringLiteral("[{\"Name\":\"ignored\",\"TargetDuration\":1800},{\"Name\":\"News\","
                       "\"Group\":\"Info\",\"TargetDuration\":300},{}]"));
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/subplaylists")),
        "[{\"Name\":\"Master Playlist\",\"Group\":\"\",\"TargetDuration\":1800},{\"Name\":\"News\","
        "\"Group\":\"Info\",\"TargetDuration\":300},{\"Name\":\"\",\"Group\":\"\","
        "\"TargetDuration\":0}]");
    Request(QStringLiteral("PUT"), QStringLiteral("/subplaylists"),
        QStringLiteral("[{\"TargetDuration\":900}]"));
    // A list of one entry removes the others. The master playlist has no row here, because its
    // duration is kept in config, as the next query shows.
    EXPECT_EQ(Count(QStringLiteral("subplaylists")), "0");
    EXPECT_EQ(
        QueryText(fConnection,
            QStringLiteral("SELECT value FROM config WHERE name='MasterPlaylistTargetDuration'")),
        "900");
}

} // namespace

namespace {

TEST(SQLDBBackendRetryTest, ConflictsAreToldByTheServersCode)
{
    // One error as a server reports it, and whether the request may be run again.
    struct TCase {
        TDBSQLServerType Engine;
        QString Code;
        QString Message;
        bool Retry;
    };
    // Used as it stands, with other capitals, and in an exception that carries no code.
    const QString pivot = QStringLiteral("Reason code: Canceled on identification as a pivot");
    const TCase cases[] = {
        // Serialization failure and deadlock; deadlock; deadlock victim.
        { stPG, QStringLiteral("40001"), QStringLiteral("could not serialize access"), true },
        { stPG, QStringLiteral("40P01"), QStringLiteral("deadlock detected"), true },
        { stMySQL, QStringLiteral("1213"), QStringLiteral("Deadlock found"), true },
        { stMSSQL, QStringLiteral("1205"), QStringLiteral("was deadlocked"), true },
        // A lock wait that ran out on MySQL is no conflict to run again.
        { stMySQL, QStringLiteral("1205"), QStringLiteral("Lock wait timeout exceeded"), false },
        { stPG, QStringLiteral("1213"), QStringLiteral("x"), false },
        { stPG, QStringLiteral("23505"), QStringLiteral("duplicate key"), false },
        // The message of the cancelled pivot, without a code, compared as it is written.
        { stPG, QString(), pivot, true },
        { stPG, QString(),
            pivot.toLower().replace(QStringLiteral("pivot"), QStringLiteral("Pivot")), false },
    };
    // The engine decides together with the code: 1205 is retried on MSSQL but not on MySQL, and
    // 1213 on MySQL but not on PostgreSQL. ESQLError takes the message first and the code second,
    // the reverse of the order in TCase.
    for (const TCase& c : cases)
        EXPECT_EQ(
            TSQLDBBackend::IsRetryableConflict(ESQLError(c.Message, c.Code), c.Engine), c.Retry)
            << c.Code.toStdString() << " " << c.Message.toStdString();
    // The pivot text is recognised in a plain Exception too, while an exception about access is
    // not retried.
    EXPECT_TRUE(TSQLDBBackend::IsRetryableConflict(Exception(pivot), stPG));
    EXPECT_FALSE(
        TSQLDBBackend::IsRetryableConflict(EAccessDenied(QStringLiteral("Access denied")), stPG));
}

} // namespace

namespace {

TEST(SQLTempTableTest, GoneAfterUseAlsoAfterAFailure)
{
    // Declared before the connection, so the folder outlives the open file.
    testsupport::TempDir folder;
    SQLConnectionPtr c = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\"%1\";")
                                                 .arg(folder.File(QStringLiteral("t.db"))));
    {
        // The text in the last argument is added to the column list, which gives this table pos
        // beside idx. Both tables live on one connection at the same time, so their names must
        // differ.
        TSQLTempTable a(c, stSQLite, true, QStringLiteral(", pos INT"));
        TSQLTempTable b(c, stSQLite, false);
        // "temp" and 16 upper-case hexadecimal digits, 20 characters in all; the anchors rule out
        // anything more.
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^temp[0-9A-F]{16}$")).match(a.Name()).hasMatch());
        EXPECT_NE(a.Name(), b.Name());
        ExecWith(c, QStringLiteral("INSERT INTO %1 (idx, pos) VALUES (1, 2)").arg(a.Name()));
        // The same idx is refused although pos differs, so idx is unique in a table created with
        // true.
        EXPECT_ANY_THROW(
            ExecWith(c, QStringLiteral("INSERT INTO %1 (idx, pos) VALUES (1, 3)").arg(a.Name())));
        // sqlite_temp_master lists the temporary tables of this connection. Both are still there
        // after the failed insert.
        EXPECT_EQ(QueryText(c,
                      QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'")),
            "2");
    }
    // The end of the block has destroyed both objects while the connection stays open, so the
    // tables were dropped by the destructors and not by closing the connection.
    EXPECT_EQ(
        QueryText(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'")),
        "0");
    try {
        // Unwinding destroys the table object before the handler is entered, so an exception in
        // the middle of a route leaves no table behind.
        TSQLTempTable t(c, stSQLite, true);
        throw Exception(QStringLiteral("route failed"));
    } catch (const Exception&) {
    }
    EXPECT_EQ(
        QueryText(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table'")),
        "0");
}

} // namespace

TEST_F(SQLDBBackendTest, FolderTree)
{
    ExecWith(fConnection, QStringLiteral("INSERT INTO items (idx, title) VALUES (9, 'Song')"));
    // Music > Rock > Live, and Jingles at the top.
    for (const char* upload :
        { R"({"Name":"Music","Parent":"root"})", R"({"Name":"Rock","Parent":"1"})",
            R"({"Name":"Live","Parent":"2"})", R"({"Name":"jingles"})" })
        Request(QStringLiteral("POST"), QStringLiteral("/folders"), QString::fromLatin1(upload));
    // Sorted by name without regard to case: "jingles" comes before "Music", which a comparison by
    // character code would put first. SubfolderCount covers direct children only, so Music has 1
    // although Live lies below Rock. "jingles" was sent without a parent and lands at the top.
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/folders"), {}, {}, { "parent=root" })
                  ->AsJSon()
                  .toStdString(),
        R"([{"ID":"4","Name":"jingles","Parent":"root","SubfolderCount":0},)"
        R"({"ID":"1","Name":"Music","Parent":"root","SubfolderCount":1}])");
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/folders"), {}, {}, { "parent=2" })
                  ->AsJSon()
                  .toStdString(),
        R"([{"ID":"3","Name":"Live","Parent":"2","SubfolderCount":0}])");

    // A folder never moves into itself or below one of its subfolders.
    for (const char* parent : { "1", "2", "3" })
        EXPECT_EQ(Failure(QStringLiteral("PUT"), QStringLiteral("/folders/1"),
                      QStringLiteral("{\"Parent\":\"%1\"}").arg(QLatin1String(parent))),
            "invalid A folder cannot be moved into itself or one of its subfolders")
            << parent;
    // Moves and renames in one request. COALESCE below reads a NULL parent as 0, so the check
    // covers a folder at the top.
    Request(QStringLiteral("PUT"), QStringLiteral("/folders/3"),
        QStringLiteral(R"({"Parent":"root","Name":"Unplugged"})"));
    EXPECT_EQ(
        QueryText(fConnection,
            QStringLiteral("SELECT name || '|' || COALESCE(parent, 0) FROM folders WHERE idx=3")),
        "Unplugged|0");
    // Puts the folder back below Rock, so that deleting folder 1 has three levels to take.
    Request(
        QStringLiteral("PUT"), QStringLiteral("/folders/3"), QStringLiteral(R"({"Parent":"2"})"));

    // Deleting takes the subtree with its item assignments and settings, and stops at
    // folders it has seen when rows written elsewhere form a cycle.
    ExecWith(fConnection, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (9, 3)"));
    // The setting sits on folder 2, in the middle of the subtree, and the item in folder 3, at its
    // end. Neither belongs to the folder named in the DELETE.
    ExecWith(fConnection,
        QStringLiteral("INSERT INTO folder_config (station, folder, name, value) VALUES (NULL, 2, "
                       "'Color', 'red')"));
    // Closes a ring that the route would refuse, so it is written with SQL. Going down from 1 now
    // gives 2, then 3, then 1 again; without a record of the folders visited, the walk would not
    // end.
    ExecWith(fConnection, QStringLiteral("UPDATE folders SET parent=3 WHERE idx=1"));
    Request(QStringLiteral("DELETE"), QStringLiteral("/folders/1"));
    // Only "jingles" is left.
    EXPECT_EQ(Count(QStringLiteral("folders")), "1");
    EXPECT_EQ(Count(QStringLiteral("item_folders")), "0");
    EXPECT_EQ(Count(QStringLiteral("folder_config")), "0");
}

TEST_F(SQLDBBackendTest, FolderItemsAndSettings)
{
    ExecWith(
        fConnection, QStringLiteral("INSERT INTO items (idx, title) VALUES (5, 'a'), (6, 'b')"));
    Request(QStringLiteral("POST"), QStringLiteral("/folders"), QStringLiteral(R"({"Name":"A"})"));
    Request(QStringLiteral("POST"), QStringLiteral("/folders"), QStringLiteral(R"({"Name":"B"})"));
    Request(QStringLiteral("POST"), QStringLiteral("/folders"), QStringLiteral(R"({"Name":"C"})"));
    // Posts item IDs to a folder; the parameter names the operation. Unless told otherwise it
    // sends items 5 and 6.
    const auto folderItems = [&](const QString& iFolder, const QStringList& iParameters,
                                 const QString& iUpload = QStringLiteral(R"(["5","6"])")) {
        Request(QStringLiteral("POST"), QStringLiteral("/folders/%1/items").arg(iFolder), iUpload,
            {}, iParameters);
    };
    folderItems(QStringLiteral("1"), { "add" });
    folderItems(QStringLiteral("1"), { "add" });
    // Adding the same two items again makes no second assignment: 2 rows, not 4.
    EXPECT_EQ(Count(QStringLiteral("item_folders"), QStringLiteral("folder=1")), "2");
    folderItems(QStringLiteral("3"), { "add" }, QStringLiteral(R"(["5"])"));
    // Takes the items out of folder 1 only. Item 5 is also in folder 3 and stays there.
    folderItems(QStringLiteral("2"), { "movefrom=1" });
    EXPECT_EQ(Count(QStringLiteral("item_folders"), QStringLiteral("folder=2")), "2");
    EXPECT_EQ(Count(QStringLiteral("item_folders"), QStringLiteral("folder=3")), "1"); // kept
    // Without a source folder, a move takes the item out of each folder it is in. Item 5 was in 2
    // and 3 and is now in 1 alone, hence one row.
    folderItems(QStringLiteral("1"), { "move" }, QStringLiteral(R"(["5"])"));
    EXPECT_EQ(Count(QStringLiteral("item_folders"), QStringLiteral("item=5")), "1");
    // No parameter is given, so there is no operation to carry out.
    EXPECT_EQ(
        Failure(QStringLiteral("POST"), QStringLiteral("/folders/1/items"), QStringLiteral("[]")),
        "invalid Invalid operation");
    // Parameters travel in their own list, so a question mark in the path is just part of a path
    // that no route matches.
    EXPECT_EQ(Failure(QStringLiteral("POST"), QStringLiteral("/folders/1/items?x"),
                  QStringLiteral(R"(["x"])")),
        "404 The requested resource was not found.");

    // A station's empty value falls back to the shared one.
    ExecWith(fConnection,
        QStringLiteral("INSERT INTO folder_config (station, folder, name, value) VALUES (NULL, 1, "
                       "'Color', 'red')"));
    // Color is stored for station 1. Skip is a number and not a string, and gets no row, so the
    // count below is 1.
    Request(QStringLiteral("PUT"), QStringLiteral("/folders/1/config"),
        QStringLiteral(R"({"Color":"blue","Skip":3})"), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("folder_config"), QStringLiteral("station=1")), "1");
    Request(QStringLiteral("PUT"), QStringLiteral("/folders/1/config"),
        QStringLiteral(R"({"Color":""})"), QStringLiteral("1"));
    EXPECT_EQ(
        Request(QStringLiteral("GET"), QStringLiteral("/folders/1/config"), {}, QStringLiteral("1"))
            ->AsJSon()
            .toStdString(),
        R"({"Color":"red"})");
    // A folder ID that is not a number gives an empty object here, not an error.
    EXPECT_EQ(Json(QStringLiteral("GET"), QStringLiteral("/folders/x/config")), "{}");
}

// The folder properties are the folder manager's to change, and no route stores import
// settings whose storage subfolder leads out of its storage.
TEST_F(SQLDBBackendTest, FolderSettingsFromTheFolderManagerAndSubfoldersInsideTheStorage)
{
    Request(QStringLiteral("POST"), QStringLiteral("/folders"), QStringLiteral(R"({"Name":"A"})"));
    const int scope = ScopeID(fConnection, QStringLiteral(""));
    for (const auto& [name, level] :
        { std::pair { "fm", ulFolderManager }, std::pair { "vtdj", ulVTDJ } })
        AddUser(fConnection, scope, QString::fromLatin1(name), QStringLiteral("salt"),
            QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"), LevelText(fInstance, level));
    // Kept so that the administrator can be put back after the two other users have had their
    // turn.
    const Ref<ISQLDBBackend> admin = fBackend;
    const QString config = QStringLiteral(R"({"Opener":"5","TrackSeparation":"12"})");
    fBackend
        = NewBackend(TDBAuthData::NewCredentials(QStringLiteral("vtdj"), QStringLiteral("Secret")));
    EXPECT_EQ(Failure(QStringLiteral("PUT"), QStringLiteral("/folders/1/config"), config,
                  QStringLiteral("1"))
                  .left(3),
        "403");
    // The same document as above, now sent by the folder manager, is accepted and reads back
    // unchanged.
    fBackend
        = NewBackend(TDBAuthData::NewCredentials(QStringLiteral("fm"), QStringLiteral("Secret")));
    Request(
        QStringLiteral("PUT"), QStringLiteral("/folders/1/config"), config, QStringLiteral("1"));
    EXPECT_EQ(
        Request(QStringLiteral("GET"), QStringLiteral("/folders/1/config"), {}, QStringLiteral("1"))
            ->AsJSon()
            .toStdString(),
        R"({"Opener":"5","TrackSeparation":"12"})");

    fBackend = admin;
    // Steps upwards, an absolute path and a drive letter. The third kind of separator needs care:
    // four backslashes in the source are two in the string, and JSON reads those as one.
    for (const char* subfolder : { "../x", "a\\\\..\\\\..\\\\etc", "/srv/music", "C:/Music" }) {
        SCOPED_TRACE(subfolder);
        const QString climbing = QString::fromUtf8(subfolder);
        // The message shows the value after JSON decoding, so each pair of backslashes becomes
        // one. The copy is needed because replace changes the string it is called on.
        const QString expected
            = QStringLiteral("invalid The storage subfolder %1 leads out of "
                             "its storage")
                  .arg(QString(climbing).replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
        // The document also tries to clear Opener, which the folder manager set to 5. The count
        // after the loop shows that it survives, so the subfolder is checked before any member is
        // stored.
        EXPECT_EQ(
            Failure(QStringLiteral("PUT"), QStringLiteral("/folders/1/config"),
                QStringLiteral(R"({"Opener":"","Import.StorageSubfolder":"%1"})").arg(climbing),
                QStringLiteral("1")),
            expected);
        EXPECT_EQ(Failure(QStringLiteral("PUT"),
                      QStringLiteral("/stations/1/config/Import.StorageSubfolder"),
                      QStringLiteral(R"("%1")").arg(climbing), QStringLiteral("1")),
            expected);
        // Written in lower case here, so the check must not depend on the capitals of the
        // setting's name.
        EXPECT_EQ(Failure(QStringLiteral("POST"), QStringLiteral("/config"),
                      QStringLiteral(R"({"import.storagesubfolder":"%1"})").arg(climbing)),
            expected);
    }
    EXPECT_EQ(Count(QStringLiteral("folder_config"), QStringLiteral("name='Opener'")), "1")
        << "a refused document stores nothing";
    EXPECT_EQ(Count(QStringLiteral("station_config"), QStringLiteral("name LIKE 'Import%'")), "0");
    EXPECT_EQ(Count(QStringLiteral("config"), QStringLiteral("name LIKE 'import%'")), "0");
    // Accepted: "..more" is a folder name that merely begins with two dots. The check has to look
    // at whole path segments and not search for ".." anywhere.
    Request(QStringLiteral("PUT"), QStringLiteral("/stations/1/config/Import.StorageSubfolder"),
        QStringLiteral(R"("%Y/..more/%a")"), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("station_config"), QStringLiteral("name LIKE 'Import%'")), "1");
}
