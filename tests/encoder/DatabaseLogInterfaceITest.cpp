// The database output on real servers: SQLite, and the PostgreSQL and MariaDB servers of
// tests/fixtures; and a PostgreSQL cluster of the test's own that goes away between plays.

#include "LogOutputTestSupport.h"
#include "SQLTestEngines.h"

#include "encoder/DatabaseLogInterface.h"

#include "core/FileRoutines.h"

#include "support/ToolRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>

using namespace logtest;

namespace {

class DatabaseLogITest : public ::testing::Test {
protected:
    DatabaseLogITest()
    {
        fInstance.fConfigFolder = fDir.File("config");
        QDir().mkpath(fInstance.fConfigFolder);
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<ILogInterface> Output(const QString& iURL)
    {
        return MakeOutput<TDatabaseLogInterface>(Instance(),
            { "URL=" + iURL,
                "Statement=INSERT INTO " + fTable + " (artist, title) VALUES (%a, %b)" });
    }
    void CreateTable(const SQLConnectionPtr& iConnection)
    {
        ExecSQL(iConnection,
            "CREATE TABLE " + fTable
                + " (n {IF MYSQL}INTEGER AUTO_INCREMENT{FI}{IF PG}SERIAL{FI}{IF SQLITE}INTEGER{FI}"
                  " PRIMARY KEY, artist VARCHAR(200), title VARCHAR(200))"
                  "{IF MYSQL} CHARACTER SET utf8mb4{FI}");
    }
    QStringList Rows(const SQLConnectionPtr& iConnection)
    {
        QStringList rows;
        const SQLResultSetPtr r
            = iConnection->PrepareStatement("SELECT artist, title FROM " + fTable + " ORDER BY n")
                  ->ExecuteQueryPrepared();
        while (r->Next())
            rows.append(r->GetString(1) + u'|' + r->GetString(2));
        return rows;
    }

    testsupport::TempDir fDir;
    TLogTestInstance fInstance;
    QString fTable = QStringLiteral("playlog_%1").arg(QRandomGenerator::global()->generate());
};

TEST_F(DatabaseLogITest, ApostrophesAndOtherScriptsTravelAsParameters)
{
    const QString artist = QStringLiteral("Sinéad O'Connor");
    const QString title = QStringLiteral("It's '); DROP TABLE x; -- Ωμέγα 東京");
    QStringList skipped;
    for (const QString& engine :
        { QStringLiteral("SQLite"), QStringLiteral("PG"), QStringLiteral("MySQL") }) {
        const TSQLTestEngine e = SQLTestEngine(engine, fDir.Path());
        if (e.ConnectionString.isEmpty()) {
            skipped.append(e.SkipReason);
            continue;
        }
        const SQLConnectionPtr connection = CreateSQLConnection(e.ConnectionString);
        CreateTable(connection);
        Output(e.ConnectionString)
            ->Log(MakeEvent(MakeItem(Instance(), artist, title), fInstance.fNow));
        EXPECT_EQ(Rows(connection), QStringList { artist + u'|' + title }) << engine.toStdString();
        ExecSQL(connection, "DROP TABLE " + fTable);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << skipped.join(u' ').toStdString();
}

// A PostgreSQL cluster started for the test alone (so stopping it disturbs no other test),
// through the fixture script with a state folder of its own.
class TOwnPostgreSQL {
public:
    TOwnPostgreSQL()
    {
        fStarted = Run("start");
        if (!fStarted)
            return;
        QMap<QString, QString> v;
        for (const QByteArray& line : LoadFileBytes(EnvFile()).split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                v[QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
        fURL = QStringLiteral("DriverID=PG;Server=\"%1\";Port=\"%2\";Database=\"%3\";"
                              "User_name=\"%4\";Password=\"%5\"")
                   .arg(v["QUORVANE_PG_HOST"], v["QUORVANE_PG_PORT"], v["QUORVANE_PG_DATABASE"],
                       v["QUORVANE_PG_USER"], v["QUORVANE_PG_PASSWORD"]);
    }
    ~TOwnPostgreSQL() { Run("stop"); }
    bool Started() const { return fStarted; }
    const QString& Errors() const { return fErrors; }
    const QString& URL() const { return fURL; }
    bool Halt() { return Run("halt"); }
    bool Resume() { return Run("resume"); }

private:
    QString EnvFile() const { return fState.File("env"); }
    bool Run(const char* iCommand)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_FIXTURE_STATE"), fState.Path());
        script.setProcessEnvironment(env);
        script.start(QStringLiteral("bash"),
            { testsupport::BesideExecutable(
                  QStringLiteral(QUORVANE_FIXTURES_DIR "/server-postgresql.sh")),
                QString::fromLatin1(iCommand), EnvFile() });
        const bool ok = script.waitForFinished(120000)
            && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
        fErrors += QString::fromUtf8(script.readAllStandardError());
        return ok;
    }

    testsupport::TempDir fState;
    bool fStarted = false;
    QString fErrors;
    QString fURL;
};

TEST_F(DatabaseLogITest, PlaysWhileTheServerIsDownAreWrittenWhenItReturns)
{
    TOwnPostgreSQL server;
    if (!server.Started())
        GTEST_SKIP() << "no PostgreSQL cluster: " << server.Errors().toStdString();
    CreateTable(CreateSQLConnection(server.URL()));
    const Ref<ILogInterface> output = Output(server.URL());
    auto* database = dynamic_cast<TDatabaseLogInterface*>(output.get());
    const auto play = [&](const char* iTitle) {
        output->Log(MakeEvent(MakeItem(Instance(), "A", iTitle), fInstance.fNow));
    };

    play("One");
    ASSERT_TRUE(server.Halt()) << server.Errors().toStdString();
    play("Two");
    play("Three");
    EXPECT_EQ(database->QueuedCount(), 2);
    ASSERT_TRUE(server.Resume()) << server.Errors().toStdString();
    play("Four");
    EXPECT_EQ(database->QueuedCount(), 0);
    EXPECT_EQ(Rows(CreateSQLConnection(server.URL())),
        QStringList({ "A|One", "A|Two", "A|Three", "A|Four" }));
}

} // namespace
