// The database server's kept connections on the PostgreSQL server of tests/fixtures: a
// connection in use a moment ago goes out again without a round trip, one idle for a while
// is asked first, one whose server ended it is closed instead of handed out again, and the
// schema version is read again on a connection only after a while.

#include "db/AuthTestSupport.h"
#include "db/CountingConnection.h"
#include "db/SQLMusicDatabases.h"

#include "db/server/DBServerConnectionPool.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class DBServerConnectionPoolITest : public ::testing::Test {
protected:
    using TClock = TDBServerConnectionPool::TClock;

    void SetUp() override
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("PG"), fDir.Path());
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fPool = TDBServerConnectionPool::Create(
            [this] {
                auto opened = std::make_shared<TCountingConnection>(fDB->Connect());
                fOpened.push_back(opened);
                return SQLConnectionPtr(opened);
            },
            4, [this] { return fNow; });
    }

    testsupport::TempDir fDir;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    std::vector<std::shared_ptr<TCountingConnection>> fOpened;
    TClock::time_point fNow { TClock::now() };
    std::shared_ptr<TDBServerConnectionPool> fPool;
};

TEST_F(DBServerConnectionPoolITest, OnlyAConnectionIdleForAWhileIsAskedBeforeItGoesOut)
{
    ISQLConnection* first = fPool->Take().get();
    // Back a moment ago: out again as it is.
    fNow += TDBServerConnectionPool::kCheckAfter / 2;
    EXPECT_EQ(fPool->Take().get(), first);
    ASSERT_EQ(fOpened.size(), 1u);
    EXPECT_EQ(fOpened[0]->Pings, 0);
    // Idle for the check's time: asked, and out again since it answers.
    fNow += TDBServerConnectionPool::kCheckAfter;
    const SQLConnectionPtr again = fPool->Take();
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(fOpened[0]->Pings, 1);
    EXPECT_EQ(QueryText(again, QStringLiteral("SELECT 1")), QStringLiteral("1"));
}

TEST_F(DBServerConnectionPoolITest, AConnectionTheServerEndedIsClosedNotHandedOutAgain)
{
    {
        const SQLConnectionPtr taken = fPool->Take();
        const QString backend = QueryText(taken, QStringLiteral("SELECT pg_backend_pid()"));
        ExecSQL(fDB->Connect(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend));
        // The request on it fails; the connection now knows its server is gone.
        EXPECT_ANY_THROW(QueryText(taken, QStringLiteral("SELECT 1")));
        EXPECT_TRUE(taken->LostServer());
    }
    EXPECT_EQ(fPool->IdleCount(), 0);
    // Within the check's time: a new connection all the same, which works.
    const SQLConnectionPtr next = fPool->Take();
    EXPECT_EQ(fOpened.size(), 2u);
    EXPECT_EQ(QueryText(next, QStringLiteral("SELECT 1")), QStringLiteral("1"));
}

TEST_F(DBServerConnectionPoolITest, TheSchemaVersionIsReadAgainOnAConnectionOnlyAfterAWhile)
{
    int reads = 0;
    const TDBServerConnectionPool::TSchemaRead read
        = [&](const SQLConnectionPtr&) { return 24 + ++reads; };
    EXPECT_EQ(TDBServerConnectionPool::SchemaVersion(fPool->Take(), read), 25);
    fNow += TDBServerConnectionPool::kCheckAfter / 2;
    EXPECT_EQ(TDBServerConnectionPool::SchemaVersion(fPool->Take(), read), 25);
    EXPECT_EQ(reads, 1);
    fNow += TDBServerConnectionPool::kCheckAfter;
    EXPECT_EQ(TDBServerConnectionPool::SchemaVersion(fPool->Take(), read), 26);
    // A connection not of the pool is read each time.
    const SQLConnectionPtr own = fDB->Connect();
    EXPECT_EQ(TDBServerConnectionPool::SchemaVersion(own, read), 27);
    EXPECT_EQ(TDBServerConnectionPool::SchemaVersion(own, read), 28);
}

} // namespace
