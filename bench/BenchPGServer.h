#pragma once

// The PostgreSQL server of tests/fixtures for a benchmark (see BenchSQLEngines.h): its
// address as a copy target, the databases a benchmark makes on it, dropped at the end,
// and "pg_dump | psql" between two of them as a reference.

#include "BenchLibraryRows.h"

#include "db/DatabaseCopy.h"
#include "db/NetworkSQLDBConnection.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

// "pg_dump iSource | psql iTarget" on the server of iServer; seconds, negative on failure.
inline double DumpAndRestore(
    const TDatabaseCopyTarget& iServer, const QString& iSource, const QString& iTarget)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), iServer.Password);
    const QStringList server = { QStringLiteral("-h"), iServer.Host, QStringLiteral("-p"),
        iServer.Port, QStringLiteral("-U"), iServer.User };
    QProcess dump;
    QProcess restore;
    dump.setProcessEnvironment(env);
    restore.setProcessEnvironment(env);
    dump.setStandardOutputProcess(&restore);
    restore.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    restore.start(QStringLiteral("psql"),
        server
            + QStringList { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), iTarget });
    dump.start(QStringLiteral("pg_dump"), server + QStringList { iSource });
    dump.waitForFinished(-1);
    restore.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (dump.exitCode() != 0 || restore.exitCode() != 0) {
        std::fprintf(stderr, "pg_dump | psql failed: %s %s\n",
            dump.readAllStandardError().constData(), restore.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

// The PostgreSQL server of the fixtures for a benchmark: its address as a copy target, and
// the databases made on it under a prefix of the process's own, dropped at the end.
class TBenchPGServer {
public:
    explicit TBenchPGServer(const char* iPrefix)
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        Target.ServerType = stPG;
        Target.Host = env.value(QStringLiteral("QUORVANE_PG_HOST"));
        Target.Port = env.value(QStringLiteral("QUORVANE_PG_PORT"));
        Target.User = env.value(QStringLiteral("QUORVANE_PG_USER"));
        Target.Password = env.value(QStringLiteral("QUORVANE_PG_PASSWORD"));
        fAdmin = TNetworkSQLDBConnection::CreateConnection(stPG, Target.Host, Target.Port,
            env.value(QStringLiteral("QUORVANE_PG_DATABASE")), Target.User, Target.Password,
            QString());
        fPrefix = QStringLiteral("%1%2_").arg(QLatin1String(iPrefix)).arg(getpid());
    }
    ~TBenchPGServer()
    {
        for (const QString& name : fMade)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    }
    TBenchPGServer(const TBenchPGServer&) = delete;
    TBenchPGServer& operator=(const TBenchPGServer&) = delete;

    // A new, empty database named by the prefix and iSuffix (an earlier one of the name
    // dropped first).
    QString NewDatabase(const QString& iSuffix) { return NewDatabaseFrom(iSuffix, QString()); }
    // The same made from the database of iTemplateSuffix as its template (nobody may be
    // connected to that one meanwhile).
    QString NewDatabaseFrom(const QString& iSuffix, const QString& iTemplateSuffix)
    {
        const QString name = Name(iSuffix);
        BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        BenchExec(fAdmin,
            QStringLiteral("CREATE DATABASE %1").arg(name)
                + (iTemplateSuffix.isEmpty()
                        ? QString()
                        : QStringLiteral(" TEMPLATE %1").arg(Name(iTemplateSuffix))));
        if (!fMade.contains(name))
            fMade.append(name);
        return name;
    }
    QString Name(const QString& iSuffix) const { return fPrefix + iSuffix; }
    // The reference of both benchmarks: pg_dump of the database iSource into a new one.
    double DumpAndRestoreFrom(const QString& iSource)
    {
        return DumpAndRestore(Target, Name(iSource), NewDatabase(QStringLiteral("ref")));
    }

    TDatabaseCopyTarget Target;

private:
    SQLConnectionPtr fAdmin;
    QString fPrefix;
    QStringList fMade;
};
