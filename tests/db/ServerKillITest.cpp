// A MariaDB server of the test's own (tests/fixtures/server-mariadb.sh with a state
// folder of its own, as the test run starts the shared one), killed with SIGKILL right
// after a run of commits and started again on its data: every committed row is there.

#include "SQLTestEngines.h"

#include "AuthTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

class TOwnMariaDB {
public:
    TOwnMariaDB()
    {
        const QString env = fFolder.File(QStringLiteral("servers.env"));
        if (!Run(QStringLiteral("start"), env))
            return;
        QMap<QString, QString> values;
        for (const QByteArray& line : testsupport::ReadFileBytes(env).split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                values.insert(
                    QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        ConnectionString
            = QStringLiteral("DriverID=MySQL;Server=\"%1\";Port=\"%2\";Database=\"%3\";"
                             "User_name=\"%4\";Password=\"%5\";CharacterSet=UTF8;")
                  .arg(values.value(QStringLiteral("QUORVANE_MYSQL_HOST")),
                      values.value(QStringLiteral("QUORVANE_MYSQL_PORT")),
                      values.value(QStringLiteral("QUORVANE_MYSQL_DATABASE")),
                      values.value(QStringLiteral("QUORVANE_MYSQL_USER")),
                      values.value(QStringLiteral("QUORVANE_MYSQL_PASSWORD")));
    }
    ~TOwnMariaDB() { Run(QStringLiteral("stop"), QString()); }
    TOwnMariaDB(const TOwnMariaDB&) = delete;
    TOwnMariaDB& operator=(const TOwnMariaDB&) = delete;

    // "kill" (SIGKILL) or "resume" (the server again, on its data and port).
    bool Run(const QString& iCommand, const QString& iEnvFile)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_FIXTURE_STATE"), fFolder.Path());
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("bash"),
            { testsupport::BesideExecutable(
                  QStringLiteral(QUORVANE_FIXTURES_DIR "/server-mariadb.sh")),
                iCommand, iEnvFile });
        const bool ok = script.waitForFinished(180000) && script.exitCode() == 0;
        if (!ok)
            Error = iCommand + QStringLiteral(": ")
                + QString::fromUtf8(script.readAllStandardError()).trimmed();
        return ok;
    }

    QString ConnectionString;
    QString Error;

private:
    testsupport::TempDir fFolder;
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
