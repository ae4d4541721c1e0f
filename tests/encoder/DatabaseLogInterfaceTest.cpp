// The database output on SQLite: how statements are built, bound parameters, the journal
// of entries that wait for a database that cannot be reached.

#include "LogOutputTestSupport.h"

#include "encoder/DatabaseLogInterface.h"

#include "core/FileRoutines.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace logtest;

namespace {

TEST(DatabaseLogStatementTest, PlaceholdersBecomeNumberedParameters)
{
    struct TCase {
        const char* Statement;
        const char* SQL;
        QStringList Values;
    };
    const TCase cases[] = {
        { "INSERT INTO log VALUES (%a, %b, %S{hh:nn})", "INSERT INTO log VALUES (:p1, :p2, :p3)",
            { "0a", "0b", "0S{hh:nn}" } },
        { "SELECT '%b'", "SELECT ':p1'", { "0b" } },
        { "100% sure %", "100% sure %", {} },
        { "%^b", ":p1b", { "0^" } },
        { "%++a%+b", ":p1:p2", { "2a", "1b" } },
        { "no placeholders", "no placeholders", {} },
    };
    for (const TCase& c : cases) {
        QString sql;
        QStringList values;
        TDatabaseLogInterface::BuildStatement(
            QString::fromUtf8(c.Statement),
            [](int iPlus, QChar iLetter, const QString& iArgument) {
                return QString::number(iPlus) + iLetter
                    + (iArgument.isEmpty() ? QString() : '{' + iArgument + '}');
            },
            sql, values);
        EXPECT_EQ(sql, QString::fromUtf8(c.SQL)) << c.Statement;
        EXPECT_EQ(values, c.Values) << c.Statement;
    }
}

TEST(DatabaseLogStatementTest, PasswordsAreMaskedForTheLog)
{
    EXPECT_EQ(TDatabaseLogInterface::MaskPassword(
                  QStringLiteral("DriverID=PG;Server=db;User_Name=u;password=\"s;3\"")),
        QStringLiteral("DriverID=PG;Server=db;User_Name=u;password=*****"));
}

TEST(DatabaseLogQueueTest, EntriesKeepTheirOrderAndATornLastLineIsCutOff)
{
    testsupport::TempDir dir;
    const QString file = dir.File("q/queue");
    TDatabaseLogQueue queue(file, 3);
    const TDatabaseLogQueue::TEntry a { "A :p1", { "it's" } };
    const TDatabaseLogQueue::TEntry b { "B", {} };
    queue.Append(a);
    queue.Append(b);
    // A writer killed in the middle of its line.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::Append));
    raw.write("{\"sql\":\"C");
    raw.close();

    TDatabaseLogQueue reopened(file, 3);
    EXPECT_EQ(reopened.Count(), 2);
    reopened.Append(a);
    EXPECT_EQ(reopened.Entries(), (QList<TDatabaseLogQueue::TEntry> { a, b, a }));
    EXPECT_THROW(reopened.Append(b), Exception);
    reopened.Replace({ b });
    EXPECT_EQ(TDatabaseLogQueue(file, 3).Entries(), QList<TDatabaseLogQueue::TEntry> { b });
    reopened.Replace({});
    EXPECT_FALSE(QFile::exists(file));
}

class DatabaseLogInterfaceTest : public ::testing::Test {
protected:
    DatabaseLogInterfaceTest()
    {
        fInstance.fConfigFolder = fDir.File("config");
        QDir().mkpath(fInstance.fConfigFolder);
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    QString URL() const
    {
        return QStringLiteral("DriverID=SQLite;Database=\"%1\";Password=secret").arg(fDatabase);
    }
    SQLConnectionPtr CreateTable()
    {
        SQLConnectionPtr c = CreateSQLConnection(URL());
        c->PrepareStatement("CREATE TABLE IF NOT EXISTS playlog (n INTEGER PRIMARY KEY, artist "
                            "TEXT, title TEXT, started TEXT, id TEXT)")
            ->ExecuteUpdatePrepared();
        return c;
    }
    QStringList Rows()
    {
        QStringList rows;
        const SQLResultSetPtr r = CreateSQLConnection(URL())
                                      ->PrepareStatement("SELECT artist, title, started, id "
                                                         "FROM playlog ORDER BY n")
                                      ->ExecuteQueryPrepared();
        while (r->Next())
            rows.append(
                QStringList { r->GetString(1), r->GetString(2), r->GetString(3), r->GetString(4) }
                    .join(u'|'));
        return rows;
    }
    Ref<ILogInterface> Output(const QStringList& iMore = {})
    {
        return MakeOutput<TDatabaseLogInterface>(Instance(),
            QStringList { "URL=" + URL(),
                "Statement=INSERT INTO playlog (artist, title, started, id) VALUES (%a, %b, "
                "%S{hh:nn:ss}, %g)" }
                + iMore);
    }

    testsupport::TempDir fDir;
    QString fDatabase = fDir.File("db/log.db");
    TLogTestInstance fInstance;
};

TEST_F(DatabaseLogInterfaceTest, TitlesTravelAsParametersAndStartAtTheEventsTime)
{
    QDir().mkpath(fDir.File("db"));
    CreateTable();
    const Ref<ILogInterface> output = Output({ "Scope=All", "Delay=2" });
    const TDateTime start = fInstance.fNow;
    const Ref<IPlaylistItem> item = MakeItem(
        Instance(), QStringLiteral("Sinéad O'Connor"), QStringLiteral("Nothing ' 2 \"U\" Ωμέγα"));
    output->Log(MakeEvent(item, start));
    output->Log(MakeEvent(item, start + SecondsToDateTime(65), lsoOnStop, 65));
    // Written two seconds later: the start is still the event's own.
    fInstance.fNow = start + SecondsToDateTime(67);
    fInstance.fDispatcher.Release();
    ASSERT_TRUE(testsupport::WaitFor([&] { return Rows().size() == 2; }));
    EXPECT_EQ(Rows(),
        QStringList({ "Sinéad O'Connor|Nothing ' 2 \"U\" Ωμέγα|23:59:58|{TICKET}",
            "Sinéad O'Connor|Nothing ' 2 \"U\" Ωμέγα|23:59:58|{TICKET}" }));
    EXPECT_EQ(output->GetCaption(), QStringLiteral("SQL Database"));
}

TEST_F(DatabaseLogInterfaceTest, AnUnreachableDatabaseKeepsEntriesUntilItIsBack)
{
    fInstance.fOptions = { goDebugMode };
    const Ref<ILogInterface> output = Output();
    auto* database = dynamic_cast<TDatabaseLogInterface*>(output.get());
    // The database's folder does not exist yet: it cannot be opened.
    for (const char* title : { "One", "Two" })
        output->Log(MakeEvent(MakeItem(Instance(), "A", title), fInstance.fNow));
    EXPECT_EQ(database->QueuedCount(), 2);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "2 entries wait"), 1);
    EXPECT_EQ(fInstance.fLog.Count(lcInfo, "Database log: url=DriverID=SQLite"), 2);
    EXPECT_EQ(fInstance.fLog.Count(lcInfo, "secret"), 0);

    QDir().mkpath(fDir.File("db"));
    CreateTable();
    output->Log(MakeEvent(MakeItem(Instance(), "A", "Three"), fInstance.fNow));
    EXPECT_EQ(database->QueuedCount(), 0);
    QStringList titles;
    for (const QString& row : Rows())
        titles.append(row.section(u'|', 1, 1));
    EXPECT_EQ(titles, QStringList({ "One", "Two", "Three" }));
}

TEST_F(DatabaseLogInterfaceTest, AStatementTheDatabaseRefusesIsRaisedAndNotKept)
{
    QDir().mkpath(fDir.File("db"));
    CreateTable();
    const Ref<ILogInterface> output = MakeOutput<TDatabaseLogInterface>(
        Instance(), { "URL=" + URL(), "Statement=INSERT INTO nowhere VALUES (%b)" });
    EXPECT_ANY_THROW(output->Log(MakeEvent(MakeItem(Instance(), "A", "T"), fInstance.fNow)));
    EXPECT_EQ(dynamic_cast<TDatabaseLogInterface*>(output.get())->QueuedCount(), 0);

    const Ref<ILogInterface> stop = MakeOutput<TDatabaseLogInterface>(
        Instance(), { "URL=" + URL(), "StopStatement=DELETE FROM playlog" });
    EXPECT_EQ(stop->GetScope(), TLoggingScopeOptions { lsoOnStop });
    EXPECT_EQ(Supports<IDatabaseLogInterface>(stop)->GetStatement(),
        QStringLiteral("DELETE FROM playlog"));
}

} // namespace
