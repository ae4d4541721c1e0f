/*
 * Gives a test a database on the engine it names and reads back the schema found there. On SQLite
 * the constructor connects straight away; on a server it opens an administrative connection,
 * creates a database under a new name and connects to that, and the destructor drops it over the
 * same administrative connection. The catalogue queries choose their SQL by ServerType and run
 * through Strings on Connection, so they need a constructor that did not stop early for want of a
 * server.
 */
#include "SchemaTestDatabase.h"

#include "SQLTestEngines.h"

#include "db/ItemDict.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <unistd.h>

TSchemaTestDatabase::TSchemaTestDatabase(const QString& iEngine)
{
    // Every list record the tests' dictionaries make straight from the rows is compared
    // with the one its item gives.
    TItemDict::SetRecordCheck(true);
    const TSQLTestEngine e = SQLTestEngine(iEngine, fFolder.Path());
    SkipReason = e.SkipReason;
    // Connection and fAdmin both stay empty here, so the destructor has nothing to drop and a test
    // has to look at SkipReason before it uses Connection.
    if (e.ConnectionString.isEmpty())
        return;
    if (iEngine == QLatin1String("SQLite")) {
        ConnectionString = e.ConnectionString;
        Connection = CreateSQLConnection(e.ConnectionString);
        return;
    }
    ServerType = iEngine == QLatin1String("PG") ? stPG : stMySQL;
    static int counter = 0;
    // The process ID keeps processes apart and the counter keeps objects within one process apart:
    // process 4711 makes quorvane_test_4711_1, then quorvane_test_4711_2.
    fName = QStringLiteral("quorvane_test_%1_%2").arg(getpid()).arg(++counter);
    fAdmin = CreateSQLConnection(e.ConnectionString);
    ExecSQL(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
    QString cs = e.ConnectionString;
    // Just the quoted database name is exchanged, so server and login stay those of the
    // administrative connection.
    cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
        QStringLiteral("Database=\"%1\"").arg(fName));
    ConnectionString = cs;
    Connection = CreateSQLConnection(cs);
}

TSchemaTestDatabase::~TSchemaTestDatabase()
{
    // The test's own connection goes first, as PostgreSQL refuses to drop a database that still
    // has sessions.
    Connection.reset();
    if (fAdmin)
        ExecSQL(fAdmin, QStringLiteral("DROP DATABASE %1").arg(fName));
}

QStringList TSchemaTestDatabase::Strings(const QString& iSQL)
{
    QStringList result;
    SQLResultSetPtr r = Connection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    // First is false on an empty result, which gives an empty list. Lower case lets one expected
    // list serve all engines.
    for (bool more = r->First(); more; more = r->Next())
        result.append(r->GetString(1).toLower());
    return result;
}

QStringList TSchemaTestDatabase::Tables()
{
    QStringList t = Strings(ServerType == stSQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT "
                             "LIKE 'sqlite%'")
            : ServerType == stPG
            ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                             "WHERE table_schema='public'")
            : QStringLiteral("SELECT table_name FROM information_schema.tables "
                             "WHERE table_schema=DATABASE()"));
    t.sort();
    return t;
}

QStringList TSchemaTestDatabase::Indices()
{
    // PostgreSQL's constraint indices are told by their default name endings. On MariaDB,
    // statistics has a row per indexed column, hence DISTINCT, and the index made for a foreign
    // key bears the constraint's name, hence the subquery.
    QStringList t = Strings(ServerType == stSQLite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE "
                             "'sqlite%'")
            : ServerType == stPG
            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname='public' AND "
                             "indexname NOT LIKE '%_pkey' AND indexname NOT LIKE '%_key'")
            : QStringLiteral("SELECT DISTINCT index_name FROM information_schema.statistics WHERE "
                             "table_schema=DATABASE() AND index_name<>'PRIMARY' AND non_unique=1 "
                             "AND index_name NOT IN (SELECT constraint_name FROM "
                             "information_schema.referential_constraints WHERE "
                             "constraint_schema=DATABASE())"));
    t.sort();
    return t;
}

QStringList TSchemaTestDatabase::Columns(const QString& iTable)
{
    // Not sorted, unlike the two lists above, because the column order is itself what is asked
    // for.
    if (ServerType == stSQLite)
        return Strings(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(iTable));
    return Strings(
        QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                       "table_name='%1' AND table_schema=%2 ORDER BY ordinal_position")
            .arg(iTable,
                ServerType == stPG ? QStringLiteral("'public'") : QStringLiteral("DATABASE()")));
}

void ExecSQLText(const SQLConnectionPtr& iConnection, const QString& iText)
{
    for (const TSQLScriptStatement& s : SplitSQLScript(iText))
        ExecSQL(iConnection, s.SQL);
}

void TSchemaTestDatabase::AddStorage(const QString& iName, const QString& iLocation)
{
    SQLStatementPtr s = Connection->PrepareStatement(
        QStringLiteral("INSERT INTO storages (name, defaultLocation) VALUES (:name, :location)"));
    s->SetStringByName(QStringLiteral("name"), iName);
    s->SetStringByName(QStringLiteral("location"), iLocation);
    s->ExecuteUpdatePrepared();
}
