#pragma once

// The engines the database benchmarks run on: 0 SQLite in a file of the caller's, 1 and 2
// the PostgreSQL and MariaDB servers of tests/fixtures (scripts/test-servers.sh start
// ENVFILE, then load ENVFILE). Without a server its engine has a reason to skip instead.

#include "platform/sql/SQLIntf.h"

#include <QProcessEnvironment>
#include <QString>

struct TBenchSQLEngine {
    QString ConnectionString;
    QString Skip;
};

inline const char* BenchSQLEngineName(int iIndex)
{
    return iIndex == 0 ? "SQLite" : iIndex == 1 ? "PG" : "MySQL";
}

inline TBenchSQLEngine BenchSQLEngine(int iIndex, const QString& iSQLiteFile)
{
    TBenchSQLEngine e;
    if (iIndex == 0) {
        e.ConnectionString = QStringLiteral(
            "DriverID=SQLite;Database=\"%1\";Synchronous=NORMAL;JournalMode=WAL;CacheSize=%2;")
                                 .arg(iSQLiteFile)
                                 .arg(kDefaultSQLiteCacheKiB);
        return e;
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString p
        = iIndex == 1 ? QStringLiteral("QUORVANE_PG_") : QStringLiteral("QUORVANE_MYSQL_");
    if (env.value(p + "PORT").isEmpty()) {
        e.Skip = p + QStringLiteral("PORT not set: start tests/fixtures first");
        return e;
    }
    e.ConnectionString
        = QStringLiteral("DriverID=%1;Server=\"%2\";Port=\"%3\";Database=\"%4\";User_name=\"%5\";"
                         "Password=\"%6\";")
              .arg(BenchSQLEngineName(iIndex), env.value(p + "HOST"), env.value(p + "PORT"),
                  env.value(p + "DATABASE"), env.value(p + "USER"), env.value(p + "PASSWORD"));
    return e;
}
