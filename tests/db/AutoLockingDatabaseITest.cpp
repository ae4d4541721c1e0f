// A database that runs its operations under its own lock: what it answers before and
// after connecting with the default hooks, that a hook runs holding the update lock, and
// statements run through ExecuteSQL on each SQL engine with their values bound.

#include "SchemaTestDatabase.h"

#include "DBTestInstance.h"

#include "app/Factory.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/SimpleThread.h"
#include "db/BaseAutoLockingDatabase.h"
#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/ExecuteSQLUpdate.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "platform/sql/SQLIntf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace autolockingtest {

// Connects to a clone of the given SQL connection (to nothing without one); the hooks
// the test sets stand in for a foreign library's.
class TTestDatabase : public TBaseAutoLockingDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        // The function-local static is built on the first call, and every later call returns a
        // reference to that same object.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestDatabase, TBaseAutoLockingDatabase>("TTestDatabase");
        return sInfo;
    }
    explicit TTestDatabase(const Ref<IInstanceData>& iInstance)
        : TBaseAutoLockingDatabase(iInstance)
    {
    }
    // This ID ends up in the name of the connector's thread; the job test below expects
    // "ConnectThread Test:1".
    QString GetUniqueID() override { return QStringLiteral("Test:1"); }

    // Has to be set before connecting, since DoConnect reads it only then. Left null, connecting
    // still succeeds but Connection stays null, which is how the tests of the default hooks run.
    SQLConnectionPtr Template;
    SQLConnectionPtr Connection;
    // An empty function means the base class's own behaviour, so a test sets just the hook it
    // wants to observe.
    std::function<Ref<IPlaylistItem>(const QString&)> CreateHook;
    std::function<Ref<IPlaylistItem>(const QString&)> ReverseHook;

protected:
    // The connector is stopped here because, once this body ends, the hooks and Connection are
    // destroyed and virtual calls no longer reach this class's overrides.
    ~TTestDatabase() override { StopConnector(); }
    void DoConnect() override
    {
        if (Template)
            Connection = Template->Clone();
    }
    void DoDisconnect() override { Connection = nullptr; }
    int ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters) override
    {
        // Returns the number of rows changed. With no Connection the call goes to the base, which
        // raises "not implemented".
        return Connection ? ExecuteSQLUpdate(*Connection, iStatement, iParameters)
                          : TBaseAutoLockingDatabase::ExecuteSQLStatement(iStatement, iParameters);
    }
    Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override
    {
        return CreateHook ? CreateHook(iID) : TBaseAutoLockingDatabase::DoCreatePlaylistItem(iID);
    }
    Ref<IPlaylistItem> DoReverseLookup(const QString& iFilename) override
    {
        return ReverseHook ? ReverseHook(iFilename)
                           : TBaseAutoLockingDatabase::DoReverseLookup(iFilename);
    }
};

// Shows whether a tree fill adds anything: each AddNode call is counted and gets a null node back.
class TCountingTree : public IDatabaseTree {
public:
    void* AddNode(void*, const TDatabaseNodeData&) override
    {
        ++Count;
        return nullptr;
    }
    int Count = 0;
};

// The message of what iCall raises, or "<nothing>".
QString Raised(const std::function<void()>& iCall)
{
    // Turns an outcome into text, so a test can compare exact messages. Only exceptions derived
    // from std::exception are caught; others go on to the caller.
    try {
        iCall();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<nothing>");
}

class AutoLockingDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        // Built in order of need: the factory takes the instance, and the instance is given the
        // factory before the database is created from it.
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        fDatabase = Ref<TTestDatabase>(NewObject<TTestDatabase>(Instance()));
    }
    void TearDown() override
    {
        // The database reference goes first, while the factory and the instance still exist.
        fDatabase = nullptr;
        // Null when a derived SetUp skipped before calling this class's SetUp; googletest runs
        // TearDown even then.
        if (fFactory)
            fFactory->ReleaseInstance();
    }
    Ref<IInstanceData> Instance() { return fInstance->Instance(); }

    // Each data operation as "operation: what it raised".
    QStringList Operations()
    {
        Ref<IPlaylist> result = fFactory->CreatePlaylist();
        TCountingTree tree;
        const std::vector<std::pair<const char*, std::function<void()>>> calls = {
            { "create", [&] { fDatabase->CreatePlaylistItem(QStringLiteral("7")); } },
            { "save", [&] { fDatabase->SavePlaylistItem(nullptr); } },
            { "playlist", [&] { EXPECT_EQ(fDatabase->GetPlaylist(1.0, 0)->GetCount(), 0); } },
            { "search",
                [&] {
                    Ref<IDatabaseSearchHandler> h = fDatabase->SearchItems({}, result);
                    // ASSERT_TRUE leaves just this lambda. A null handler is therefore recorded as
                    // a failure, while the operation itself still reads "search: <nothing>" in the
                    // list.
                    ASSERT_TRUE(h);
                    EXPECT_FALSE(h->IsActive());
                } },
            { "tree", [&] { fDatabase->FillDatabaseTree(tree, nullptr, {}); } },
            { "sql", [&] { fDatabase->ExecuteSQL(QStringLiteral("DELETE FROM x")); } },
        };
        QStringList out;
        for (const auto& [name, call] : calls)
            out.append(QString::fromUtf8(name) + QStringLiteral(": ") + Raised(call));
        // Holds in both states: a refused call must not have touched its output, and the default
        // search and tree fill find nothing to add.
        EXPECT_EQ(result->GetCount(), 0);
        EXPECT_EQ(tree.Count, 0);
        return out;
    }

    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<TTestDatabase> fDatabase;
};

TEST_F(AutoLockingDatabaseTest, DefaultHooksBeforeAndAfterConnecting)
{
    EXPECT_EQ(Operations(),
        QStringList({ "create: Not connected.", "save: Not connected.", "playlist: Not connected.",
            "search: Not connected.", "tree: Not connected.", "sql: Not connected." }));
    // Unlike the operations above, a reverse lookup answers null instead of raising when there is
    // no connection.
    EXPECT_FALSE(fDatabase->ReverseLookup(QStringLiteral("/music/a.wav")));

    fDatabase->SetActiveSync();
    ASSERT_EQ(fDatabase->GetState(), dsConnected);
    // Once connected, the defaults fall into two groups: create, save and sql raise, while
    // playlist, search and tree return normally with empty results.
    EXPECT_EQ(Operations(),
        QStringList({ "create: not implemented", "save: not implemented", "playlist: <nothing>",
            "search: <nothing>", "tree: <nothing>", "sql: not implemented" }));
    EXPECT_FALSE(fDatabase->ReverseLookup(QStringLiteral("/music/a.wav")));
    EXPECT_EQ(Raised([&] { fDatabase->LookupByExternalID(QStringLiteral("x")); }),
        QStringLiteral("Not supported"));
}

TEST_F(AutoLockingDatabaseTest, AFailingReverseLookupFindsNothing)
{
    // The count tells the two null answers apart: the first must come without running the hook,
    // the second after the hook ran once and its exception was swallowed.
    int calls = 0;
    fDatabase->ReverseHook = [&](const QString&) -> Ref<IPlaylistItem> {
        ++calls;
        throw Exception(QStringLiteral("library file is gone"));
    };
    // Not asked while disconnected.
    EXPECT_FALSE(fDatabase->ReverseLookup(QStringLiteral("/music/a.wav")));
    EXPECT_EQ(calls, 0);
    fDatabase->SetActiveSync();
    EXPECT_FALSE(fDatabase->ReverseLookup(QStringLiteral("/music/a.wav")));
    EXPECT_EQ(calls, 1);
}

TEST_F(AutoLockingDatabaseTest, AHookRunsHoldingTheUpdateLock)
{
    fDatabase->SetActiveSync();
    // Two promises make the overlap certain without sleeping: entered tells the test that the hook
    // is running, and release keeps it there until the lock has been probed.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    fDatabase->CreateHook = [&](const QString&) -> Ref<IPlaylistItem> {
        entered.set_value();
        released.wait();
        return nullptr;
    };
    std::thread caller([&] { fDatabase->CreatePlaylistItem(QStringLiteral("1")); });
    entered.get_future().wait();
    // Another thread cannot get in while the hook runs.
    const bool gotIn = fDatabase->BeginUpdateWithTimeout(0);
    // A lock taken against expectation is given back, so that the test fails on gotIn below and
    // not by leaving the object locked.
    if (gotIn)
        fDatabase->EndUpdate();
    // Release and join come before any check that could end the test: the hook would otherwise
    // wait on, and destroying a joinable std::thread terminates the program.
    release.set_value();
    caller.join();
    EXPECT_FALSE(gotIn);
    // And can once it is done.
    ASSERT_TRUE(fDatabase->BeginUpdateWithTimeout(0));
    fDatabase->EndUpdate();
}

TEST_F(AutoLockingDatabaseTest, JobsRunInOrderOnTheConnectorWithoutTheLock)
{
    // ran is written on the connector's thread and polled from the test's thread, so both sides
    // take this mutex.
    std::mutex lock;
    QStringList ran;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    fDatabase->RunOnConnector([&] {
        std::lock_guard guard(lock);
        ran.append(TSimpleThread::Current() ? TSimpleThread::Current()->Name() : QString());
    });
    // Parks the connector in the middle of the queue. It appends nothing to ran, so the three jobs
    // leave two entries.
    fDatabase->RunOnConnector([&] {
        entered.set_value();
        released.wait();
    });
    fDatabase->RunOnConnector([&] {
        std::lock_guard guard(lock);
        ran.append(QStringLiteral("third"));
    });
    entered.get_future().wait();
    // The object's lock is free while a job runs.
    const bool gotIn = fDatabase->BeginUpdateWithTimeout(0);
    if (gotIn)
        fDatabase->EndUpdate();
    release.set_value();
    EXPECT_TRUE(gotIn);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        std::lock_guard guard(lock);
        return ran.size() == 2;
    }));
    // Read without the mutex: the wait above saw both entries under it, and the jobs queued after
    // this line don't touch ran.
    EXPECT_EQ(ran, QStringList({ "ConnectThread Test:1", "third" }));
    // A job that throws is dropped and the ones after it still run.
    std::atomic<bool> after { false };
    fDatabase->RunOnConnector([] { throw Exception(QStringLiteral("job failed")); });
    fDatabase->RunOnConnector([&] { after = true; });
    EXPECT_TRUE(testsupport::WaitFor([&] { return after.load(); }));
}

// ExecuteSQL on a real engine: the values are bound, never spliced into the statement.
class AutoLockingSQLTest : public AutoLockingDatabaseTest,
                           public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        // The base SetUp creates fDatabase, so it must precede the use of fDatabase below. It runs
        // only when the engine is available.
        AutoLockingDatabaseTest::SetUp();
        // Here several statements in one text are accepted, which ExecuteSQL refuses.
        ExecSQLText(fDB->Connection,
            QStringLiteral("CREATE TABLE songs (id INTEGER NOT NULL PRIMARY KEY, "
                           "title VARCHAR(200));"
                           "INSERT INTO songs (id, title) VALUES (1, 'One');"
                           "INSERT INTO songs (id, title) VALUES (2, 'Two')"));
        // Must come before SetActiveSync, which leads to DoConnect cloning this connection.
        fDatabase->Template = fDB->Connection;
        fDatabase->SetActiveSync();
    }
    // "id=title" of every row, in order of id.
    QStringList Rows()
    {
        // Reads over the fixture's connection and not the clone that ExecuteSQL uses, so the tests
        // check what reached the database itself. Result columns count from 1.
        SQLResultSetPtr r
            = fDB->Connection
                  ->PrepareStatement(QStringLiteral("SELECT id, title FROM songs ORDER BY id"))
                  ->ExecuteQueryPrepared();
        QStringList out;
        // First is false on an empty table, which gives an empty list.
        for (bool more = r->First(); more; more = r->Next())
            out.append(QStringLiteral("%1=%2").arg(r->GetInt(1)).arg(r->GetString(2)));
        return out;
    }

    std::unique_ptr<TSchemaTestDatabase> fDB;
};

TEST_P(AutoLockingSQLTest, ValuesAreBoundAndStoredAsGiven)
{
    const QString update = QStringLiteral("UPDATE songs SET title = :title WHERE id = :id");
    // The first value would close the literal and add a DELETE if it were pasted into the text.
    // The second mixes braces, a parameter name, a backslash, both kinds of quote and a semicolon,
    // and must come back character for character.
    const QStringList hostile = { QStringLiteral("x'; DELETE FROM songs; --"),
        QStringLiteral("{IF SQLITE}:id{FI} \\' \" ;") };
    for (const QString& title : hostile) {
        SCOPED_TRACE(title.toStdString());
        // Both rounds write row 2, so the result is 1 each time and row 1 stays "One".
        EXPECT_EQ(fDatabase->ExecuteSQL(update, { { "title", title }, { "id", 2 } }), 1);
        EXPECT_EQ(Rows(), QStringList({ "1=One", "2=" + title }));
    }
    // A value that would widen the condition in the text matches no row.
    EXPECT_EQ(
        fDatabase->ExecuteSQL(QStringLiteral("UPDATE songs SET title = 'Z' WHERE title = :old"),
            { { "old", "One' OR 'a'='a" } }),
        0);
    // Pasted between quotes, the value would read title = 'One' OR 'a'='a' and match both rows.
    // Bound, it is compared as one string that no title equals, hence 0 rows.
    EXPECT_EQ(Rows()[0], QStringLiteral("1=One"));
}

TEST_P(AutoLockingSQLTest, RefusedStatementsChangeNothing)
{
    const QStringList before = Rows();
    // Several statements in one text, a parameter the statement does not have, a broken
    // statement.
    const std::vector<std::pair<QString, QVariantMap>> cases = {
        { QStringLiteral("UPDATE songs SET title = 'A'; DELETE FROM songs"), {} },
        { QStringLiteral("UPDATE songs SET title = 'it''s' /* ; */ ;\nDELETE FROM songs"), {} },
        { QStringLiteral("UPDATE songs SET title = 'A' -- ;\n; DELETE FROM songs"), {} },
        // On PostgreSQL and SQLite a backslash escapes nothing: the quote ends after it.
        { QStringLiteral("UPDATE songs SET title = 'x\\'; DELETE FROM songs"), {} },
        { QStringLiteral("UPDATE songs SET title = 'A' WHERE $$a$$ = $$a$$; DELETE FROM songs"),
            {} },
        { QStringLiteral("UPDATE songs SET title = :title WHERE id = :id; DELETE FROM songs"),
            { { "title", "A" }, { "id", 1 } } },
        { QStringLiteral("DELETE FROM songs WHERE id = :id"), { { "other", 1 } } },
        { QStringLiteral("DELETE FROM nosuchtable"), {} },
    };
    for (const auto& [statement, parameters] : cases) {
        SCOPED_TRACE(statement.toStdString());
        // Any message will do, as the reason differs by case and engine. On MySQL, for example, a
        // backslash escapes the quote by default, so 'x\'; DELETE FROM songs is an unterminated
        // literal there.
        EXPECT_NE(Raised([&] { fDatabase->ExecuteSQL(statement, parameters); }),
            QStringLiteral("<nothing>"));
        // Compared after each case, so a text whose first statement ran before the refusal is
        // caught too.
        EXPECT_EQ(Rows(), before);
    }
    // One statement with ";" in quotes and comments.
    EXPECT_EQ(fDatabase->ExecuteSQL(
                  QStringLiteral("UPDATE songs SET title = 'a;b' /* ; */ WHERE id = 1 -- ;")),
        1);
    // Semicolons inside a literal, a block comment or a trailing line comment don't separate
    // statements.
    EXPECT_EQ(Rows()[0], QStringLiteral("1=a;b"));
    // The std::string makes this a comparison of contents; two const char* would compare
    // addresses.
    if (GetParam() == std::string("PG")) {
        EXPECT_EQ(fDatabase->ExecuteSQL(
                      QStringLiteral("UPDATE songs SET title = $q$c;d$q$ || E'\\';' WHERE id = 1")),
            1);
        // $q$c;d$q$ yields c;d and E'\';' yields '; so the joined title is c;d'; with neither
        // semicolon taken as a separator.
        EXPECT_EQ(Rows()[0], QStringLiteral("1=c;d';"));
    }
    // The database stays usable.
    EXPECT_EQ(
        fDatabase->ExecuteSQL(QStringLiteral("DELETE FROM songs WHERE id = :id"), { { "id", 1 } }),
        1);
    EXPECT_EQ(Rows(), QStringList({ "2=Two" }));
}

// Each name selects the engine in SetUp and also becomes the test's suffix, so it must be unique
// and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, AutoLockingSQLTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace autolockingtest
