/*
 * Builds the connection settings the SQL tests connect with and runs plain statements for them.
 * SQLite needs only a folder, while the two servers are looked up in environment variables. A
 * server without a port yields an empty ConnectionString plus a SkipReason, so callers test for
 * that before connecting.
 */
#include "SQLTestEngines.h"

#include <QProcessEnvironment>

TSQLTestEngine SQLTestEngine(const QString& iName, const QString& iFolder)
{
    TSQLTestEngine e;
    e.Name = iName;
    if (iName == QLatin1String("SQLite")) {
        // The path stands in quotes so that a semicolon or equals sign in the folder name stays
        // part of the value.
        e.ConnectionString = QStringLiteral(
            "DriverID=SQLite;Database=\"%1/test.qvdb\";Synchronous=NORMAL;OpenMode=CreateUTF8;"
            "SharedCache=False;LockingMode=Normal;JournalMode=WAL;StringFormat=Unicode;"
            "DateTimeFormat=String;")
                                 .arg(iFolder);
        return e;
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString prefix = iName == QLatin1String("PG") ? QStringLiteral("QUORVANE_PG_")
                                                        : QStringLiteral("QUORVANE_MYSQL_");
    const QString port = env.value(prefix + QStringLiteral("PORT"));
    if (port.isEmpty()) {
        e.SkipReason = QStringLiteral("%1 server not started: %2PORT is not set; run the tests "
                                      "through scripts/run-tests.sh (tests/fixtures)")
                           .arg(iName, prefix);
        return e;
    }
    // One arg call with all values fills the places in a single pass, so a password containing
    // "%1" is not expanded again.
    e.ConnectionString
        = QStringLiteral("DriverID=%1;Server=\"%2\";Port=\"%3\";Database=\"%4\";User_name=\"%5\";"
                         "Password=\"%6\";%7")
              .arg(iName, env.value(prefix + QStringLiteral("HOST")), port,
                  env.value(prefix + QStringLiteral("DATABASE")),
                  env.value(prefix + QStringLiteral("USER")),
                  env.value(prefix + QStringLiteral("PASSWORD")),
                  iName == QLatin1String("MySQL") ? QStringLiteral("CharacterSet=UTF8;")
                                                  : QString());
    return e;
}

void ExecSQL(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}
