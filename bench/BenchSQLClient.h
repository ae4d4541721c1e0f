#pragma once

// The engines' own clients for the database benchmarks' reference runs: sqlite3 -csv on the
// caller's file (engine 0), psql (1) and mariadb (2) on a database of the fixtures'
// servers, each reading the script from its input and writing its rows to /dev/null.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>

// The psql program itself: where PostgreSQL's programs are installed by version (as
// tests/fixtures finds its server), the newest one's. The "psql" on the path may be a
// script that picks a version first, whose start costs more than the client's own.
inline QString BenchPsqlProgram()
{
    QStringList versions
        = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
        [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString program = QStringLiteral("/usr/lib/postgresql/%1/bin/psql").arg(*v);
        if (QFileInfo(program).isExecutable())
            return program;
    }
    return QStringLiteral("psql");
}

// The seconds from the client's start to its exit; negative when it failed.
inline double BenchRunSQLClient(
    int iEngine, const QString& iSQLiteFile, const QString& iDatabase, const QString& iScript)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment penv = env;
    QString program;
    QStringList args;
    if (iEngine == 0) {
        program = QStringLiteral("sqlite3");
        args = { QStringLiteral("-batch"), QStringLiteral("-csv"), iSQLiteFile };
    } else if (iEngine == 1) {
        program = BenchPsqlProgram();
        penv.insert(QStringLiteral("PGPASSWORD"), env.value("QUORVANE_PG_PASSWORD"));
        args = { "-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-h",
            env.value("QUORVANE_PG_HOST"), "-p", env.value("QUORVANE_PG_PORT"), "-U",
            env.value("QUORVANE_PG_USER"), "-d", iDatabase };
    } else {
        program = QStringLiteral("mariadb");
        penv.insert(QStringLiteral("MYSQL_PWD"), env.value("QUORVANE_MYSQL_PASSWORD"));
        args = { "-N", "-B", "-h", env.value("QUORVANE_MYSQL_HOST"), "-P",
            env.value("QUORVANE_MYSQL_PORT"), "-u", env.value("QUORVANE_MYSQL_USER"), iDatabase };
    }
    QProcess p;
    p.setProcessEnvironment(penv);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.write(iScript.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(
            stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}
