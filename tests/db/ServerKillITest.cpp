// A MariaDB server of the test's own (tests/fixtures/server-mariadb.sh with a state
// folder of its own, as the test run starts the shared one), killed with SIGKILL right
// after a run of commits and started again on its data: every committed row is there.

#include "SQLTestEngines.h"

#include "AuthTestSupport.h"
#include "OwnDatabaseServer.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class TOwnMariaDB : public TOwnDatabaseServer {
public:
    TOwnMariaDB()
        : TOwnDatabaseServer(QStringLiteral(QUORVANE_FIXTURES_DIR "/server-mariadb.sh"),
            QStringLiteral("MySQL"), QStringLiteral("QUORVANE_MYSQL_"),
            QStringLiteral("CharacterSet=UTF8;"))
    {
    }
};

TEST(ServerKillITest, EveryCommittedRowSurvivesAKilledServer)
{
    TOwnMariaDB server;
    if (server.ConnectionString.isEmpty())
        GTEST_SKIP() << "no MariaDB server of the test's own: " << server.Error.toStdString();
    constexpr int kRows = 200;
    {
        const SQLConnectionPtr c = CreateSQLConnection(server.ConnectionString);
        ExecSQL(c, QStringLiteral("CREATE TABLE rows_kept (n INT PRIMARY KEY) ENGINE=InnoDB"));
        SQLStatementPtr insert
            = c->PrepareStatement(QStringLiteral("INSERT INTO rows_kept (n) VALUES (:n)"));
        // Each insert is a transaction of its own, acknowledged before the next.
        for (int n = 1; n <= kRows; ++n) {
            insert->SetIntByName(QStringLiteral("n"), n);
            insert->ExecuteUpdatePrepared();
        }
        ASSERT_TRUE(server.Run(QStringLiteral("kill"), QString())) << server.Error.toStdString();
    }
    ASSERT_TRUE(server.Run(QStringLiteral("resume"), QString())) << server.Error.toStdString();
    const SQLConnectionPtr c = CreateSQLConnection(server.ConnectionString);
    EXPECT_EQ(
        QueryText(c, QStringLiteral("SELECT COUNT(*) FROM rows_kept")), QString::number(kRows));
}

} // namespace
