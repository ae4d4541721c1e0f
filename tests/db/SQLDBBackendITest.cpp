// The SQL backend against PostgreSQL and MariaDB: a request that the server cancels for a
// conflict with another transaction (forced by a second connection holding a row the
// request needs) is run again and leaves the effects of one run. On every engine: the
// administrator's row, and a token's sign-in, which sees each change of the user, group
// and token rows at the next request.

#include "SQLTestEngines.h"
#include "SchemaTestDatabase.h"

#include "AuthTestSupport.h"
#include "DBTestInstance.h"

#include "app/SimpleAuthIntf.h"
#include "app/PasswordHash.h"
#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"

#include <gtest/gtest.h>

#include <QThread>

#include <thread>

namespace {

// A music database of the test's own on the engine the parameter names, set up with the
// administrator password.
class SQLDBBackendEngineTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
    }
    std::unique_ptr<TSchemaTestDatabase> fDB;
};

class SQLDBBackendConflictTest : public SQLDBBackendEngineTest {
protected:
    void SetUp() override
    {
        SQLDBBackendEngineTest::SetUp();
        if (IsSkipped())
            return;
        ExecSQL(fDB->Connection,
            QStringLiteral("INSERT INTO config (name, value) VALUES "
                           "('MasterPlaylistTargetDuration', '100')"));
    }
    // Whether the request waits for the config row.
    bool SomeoneWaits(const SQLConnectionPtr& iMonitor)
    {
        return QueryText(iMonitor,
                   fDB->ServerType == stPG
                       ? QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                        "datname=current_database() AND wait_event_type='Lock'")
                       // The server's count of row locks waited for, which other tests
                       // seldom add to. The list of sessions, the other way without the
                       // PROCESS privilege, brought the server down now and then when
                       // asked for it this often.
                       : QStringLiteral(
                           "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                           "WHERE VARIABLE_NAME='INNODB_ROW_LOCK_CURRENT_WAITS'"))
            != QLatin1String("0");
    }
};

TEST_P(SQLDBBackendConflictTest, ConflictingRequestRunsAgain)
{
    const SQLConnectionPtr other = fDB->Connection->Clone();
    const SQLConnectionPtr monitor = fDB->Connection->Clone();
    other->SetIsolationLevel(ilSerializable);
    other->BeginTransaction();
    if (fDB->ServerType == stMySQL) {
        // The heavier transaction: MariaDB cancels the one of a deadlock that changed and
        // locked fewer rows. The request's own weight grows with the rows it replaces, so
        // this one is made far heavier than any request of the test can be.
        QStringList rows;
        for (int i = 0; i < 2000; ++i)
            rows << QStringLiteral("(1, 'n%1', 'v')").arg(i);
        ExecSQL(other,
            QStringLiteral("INSERT INTO station_config (station, name, value) VALUES ")
                + rows.join(QLatin1Char(',')));
    }
    ExecSQL(other,
        QStringLiteral("UPDATE config SET value='200' WHERE name='MasterPlaylistTargetDuration'"));

    // The request replaces the sub-playlists, then waits for the config row.
    const SQLConnectionPtr& shared = fDB->Connection;
    const TDBSQLServerType serverType = fDB->ServerType;
    QString failure = QStringLiteral("not run");
    std::thread worker([&] {
        try {
            // A connection of the worker's own thread.
            const SQLConnectionPtr c = shared->Clone();
            Ref<IDBBackend> backend(NewObject<TSQLDBBackend>(NewDBTestInstance(), serverType, c,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
            TDBRequest r;
            r.Method = QStringLiteral("PUT");
            r.Document = QStringLiteral("/subplaylists");
            r.UploadDocument = JSONToPersistentStorage(QStringLiteral(
                "[{\"TargetDuration\":300},{\"Name\":\"News\",\"TargetDuration\":60}]"));
            backend->ProcessRequest(r, nullptr);
            failure.clear();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    // The worker is joined whatever happens here.
    QString mainFailure;
    try {
        bool waited = false;
        for (int i = 0; i < 1000 && !waited; ++i) {
            waited = SomeoneWaits(monitor);
            if (!waited)
                QThread::msleep(20);
        }
        EXPECT_TRUE(waited);
        if (fDB->ServerType == stMySQL) {
            // Closes the circle: this waits for the request's lock on the sub-playlists while
            // the request waits for the config row. The server cancels the request's run.
            ExecSQL(other,
                QStringLiteral("INSERT INTO subplaylists (idx, name, groupname, target_duration) "
                               "VALUES (1, 'x', '', 0)"));
        }
        // PostgreSQL: the request's snapshot predates this change of the row it updates.
        other->CommitTransaction();
    } catch (const std::exception& e) {
        mainFailure = QString::fromUtf8(e.what());
        try {
            other->RollbackTransaction();
        } catch (...) {
        }
    }
    worker.join();
    EXPECT_EQ(mainFailure.toStdString(), "");
    EXPECT_EQ(failure.toStdString(), "");

    EXPECT_EQ(
        QueryText(fDB->Connection,
            QStringLiteral("SELECT value FROM config WHERE name='MasterPlaylistTargetDuration'")),
        "300");
    EXPECT_EQ(QueryText(fDB->Connection, QStringLiteral("SELECT COUNT(*) FROM subplaylists")), "1");
    EXPECT_EQ(QueryText(fDB->Connection, QStringLiteral("SELECT name FROM subplaylists")), "News");
}

INSTANTIATE_TEST_SUITE_P(Servers, SQLDBBackendConflictTest, testing::Values("PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The configuration routes on each engine, asked for the administrator's row under names
// that some engines take for "adminpassword" (MariaDB ignores accents and width too).
class ConfigRoutesEngineTest : public SQLDBBackendEngineTest {
protected:
    void SetUp() override
    {
        SQLDBBackendEngineTest::SetUp();
        if (IsSkipped())
            return;
        fBackend = Ref<IDBBackend>(
            NewObject<TSQLDBBackend>(NewDBTestInstance(), fDB->ServerType, fDB->Connection,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    // The answer as JSON, or "denied".
    QString Request(const QString& iMethod, const QString& iPath, const QString& iUpload = {})
    {
        TDBRequest r;
        r.Method = iMethod;
        r.Document = iPath;
        if (!iUpload.isEmpty())
            r.UploadDocument = JSONToPersistentStorage(iUpload);
        try {
            return fBackend->ProcessRequest(r, nullptr)->AsJSon();
        } catch (const EAccessDenied&) {
            return QStringLiteral("denied");
        } catch (const std::exception& e) {
            // A name the table's key takes for an existing row cannot be added.
            return QStringLiteral("failed ") + QString::fromUtf8(e.what());
        }
    }
    QString StoredHash()
    {
        return QueryText(
            fDB->Connection, QStringLiteral("SELECT value FROM config WHERE name='adminpassword'"));
    }
    Ref<IDBBackend> fBackend;
};

TEST_P(ConfigRoutesEngineTest, NoVariantOfTheNameReadsOrWritesTheAdministratorsRow)
{
    const QString hash = StoredHash();
    ASSERT_TRUE(hash.startsWith(QStringLiteral("pbkdf2-sha256$")));
    const char* const names[] = { "\u00e1dminpassword", "adminpassw\u00f3rd", "ADMINPASSWORD\u00c9",
        "\uff41\uff44\uff4d\uff49\uff4e\uff50\uff41\uff53\uff53\uff57\uff4f\uff52\uff44",
        "\uff21\uff24\uff2d\uff29\uff2e\uff30\uff21\uff33\uff33\uff37\uff2f\uff32\uff24",
        "AdminPassword " };
    for (const char* name : names) {
        const QString n = QString::fromUtf8(name);
        SCOPED_TRACE(n.toStdString());
        const QString value = Request(QStringLiteral("GET"), QStringLiteral("/config/") + n);
        EXPECT_FALSE(value.contains(hash)) << value.toStdString();
        Request(QStringLiteral("POST"), QStringLiteral("/config"),
            QStringLiteral("{\"%1\":\"mine\"}").arg(n));
        EXPECT_EQ(StoredHash(), hash);
        EXPECT_FALSE(Request(QStringLiteral("GET"), QStringLiteral("/config")).contains(hash));
    }
    // Other names still read and write.
    EXPECT_EQ(Request(QStringLiteral("POST"), QStringLiteral("/config"),
                  QStringLiteral("{\"Colour\":\"blue\"}")),
        "null");
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/config/Colour")), "\"blue\"");
    // The administrator still signs in with the password.
    Ref<IDBBackend> admin;
    EXPECT_NO_THROW(admin = Ref<IDBBackend>(NewObject<TSQLDBBackend>(NewDBTestInstance(),
                        fDB->ServerType, fDB->Connection,
                        TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25)));
}

INSTANTIATE_TEST_SUITE_P(Engines, ConfigRoutesEngineTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

class TokenSignInEngineTest : public SQLDBBackendEngineTest {
protected:
    // The level of a backend signed in with the token, or -1 where it is refused.
    int LevelOf(const QString& iToken)
    {
        try {
            Ref<IDBBackend> backend(NewObject<TSQLDBBackend>(
                fInstance, fDB->ServerType, fDB->Connection, TDBAuthData::NewToken(iToken), 25));
            return int(backend->GetPermissions()->GetUserLevel());
        } catch (const EAccessDenied&) {
            return -1;
        }
    }
    // A token of the user in the scope, valid for a day.
    void AddToken(int iUser, int iScope, const QString& iToken)
    {
        SQLStatementPtr s = fDB->Connection->PrepareStatement(
            QStringLiteral("INSERT INTO auth_tokens (user_id, scope_id, token, expires) VALUES "
                           "(:u, :s, :t, :e)"));
        s->SetIntByName(QStringLiteral("u"), iUser);
        s->SetIntByName(QStringLiteral("s"), iScope);
        s->SetStringByName(QStringLiteral("t"), TPasswordHash::SHA256Hex(iToken));
        s->SetTimestampByName(QStringLiteral("e"), Now() + 1);
        s->ExecuteUpdatePrepared();
    }
    QString Level(TDBUserLevel iLevel) { return LevelText(fInstance, iLevel); }

    Ref<IInstanceData> fInstance = NewDBTestInstance();
};

TEST_P(TokenSignInEngineTest, EveryChangeOfTheRowsCountsAtTheNextRequest)
{
    const SQLConnectionPtr& c = fDB->Connection;
    // The database's own scope (the empty name) as its store makes it, and another.
    const int scope = TDBSimpleAuthManager(fInstance, c).GetScopeID();
    ExecWith(c, QStringLiteral("INSERT INTO auth_scopes (name) VALUES ('other')"));
    const int other = ScopeID(c, QStringLiteral("other"));
    const int dj = AddUser(
        c, scope, QStringLiteral("dj"), QStringLiteral("s"), QStringLiteral("h"), Level(ulDJ));
    ExecWith(c,
        QStringLiteral("INSERT INTO auth_user_scopes (user_id, scope_id, permissions) "
                       "VALUES (:p1, :p2, :p3)"),
        { dj, other, Level(ulAdmin) });
    // Two groups with rights in the scope, one of them with none written, and one with
    // rights in the other scope only.
    for (int group : { 1, 2, 3 })
        ExecWith(c, QStringLiteral("INSERT INTO auth_groups (id, name) VALUES (:p1, :p2)"),
            { group, QStringLiteral("group %1").arg(group) });
    const std::pair<int, QVariant> rights[]
        = { { scope, Level(ulManager) }, { scope, QVariant() }, { other, Level(ulAdmin) } };
    for (int group = 1; group <= 3; ++group) {
        ExecWith(c,
            QStringLiteral("INSERT INTO auth_group_scopes (group_id, scope_id, permissions) "
                           "VALUES (:p1, :p2, :p3)"),
            { group, rights[group - 1].first, rights[group - 1].second });
        ExecWith(c,
            QStringLiteral("INSERT INTO auth_group_members (group_id, user_id) VALUES (:p1, :p2)"),
            { group, dj });
    }
    AddToken(dj, scope, QStringLiteral("mine"));
    AddToken(dj, other, QStringLiteral("elsewhere"));

    EXPECT_EQ(LevelOf(QStringLiteral("mine")), int(ulManager));
    // A token of another scope, and no token, sign nobody in.
    EXPECT_EQ(LevelOf(QStringLiteral("elsewhere")), -1);
    EXPECT_EQ(LevelOf(QStringLiteral("unknown")), -1);
    // The group's rights narrowed, then taken: the user's own are left.
    ExecWith(c, QStringLiteral("UPDATE auth_group_scopes SET permissions=:p1 WHERE group_id=1"),
        { Level(ulVTDJ) });
    EXPECT_EQ(LevelOf(QStringLiteral("mine")), int(ulVTDJ));
    ExecWith(c, QStringLiteral("DELETE FROM auth_group_scopes WHERE group_id=1"));
    EXPECT_EQ(LevelOf(QStringLiteral("mine")), int(ulDJ));
    // The token's own permissions narrow the user's.
    ExecWith(c, QStringLiteral("UPDATE auth_tokens SET permissions=:p1 WHERE scope_id=:p2"),
        { Level(ulStudio), scope });
    EXPECT_EQ(LevelOf(QStringLiteral("mine")), int(ulStudio));
    // The user's own rights lowered count under the token's; the token deleted (as the
    // scope is taken from the user) refuses it.
    ExecWith(c, QStringLiteral("UPDATE auth_user_scopes SET permissions=:p1 WHERE scope_id=:p2"),
        { Level(ulReadOnly), scope });
    EXPECT_EQ(LevelOf(QStringLiteral("mine")), int(ulReadOnly));
    ExecWith(c, QStringLiteral("DELETE FROM auth_tokens WHERE scope_id=:p1"), { scope });
    EXPECT_EQ(LevelOf(QStringLiteral("mine")), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TokenSignInEngineTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
