#pragma once

// A database server of the test's own, started by a fixture script of tests/fixtures
// with a state folder of its own (the test run starts the shared one), so that a test
// may stop, kill and start it without disturbing other tests; stopped at the end.

#include "support/TestSupport.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

class TOwnDatabaseServer {
public:
    // iScript: the fixture script's path beside the test executable
    // (QUORVANE_FIXTURES_DIR "/server-postgresql.sh"); iDriver: "PG" or "MySQL";
    // iPrefix: the script's environment prefix ("QUORVANE_PG_"); iExtra is appended to
    // the connection string.
    TOwnDatabaseServer(const QString& iScript, const QString& iDriver, const QString& iPrefix,
        const QString& iExtra = {})
        : fScript(iScript)
    {
        const QString env = fFolder.File(QStringLiteral("servers.env"));
        if (!Run(QStringLiteral("start"), env))
            return;
        QMap<QString, QString> values;
        for (const QByteArray& line : testsupport::ReadFileBytes(env).split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                values.insert(
                    QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        auto value
            = [&](const char* iName) { return values.value(iPrefix + QString::fromUtf8(iName)); };
        ConnectionString = QStringLiteral("DriverID=%1;Server=\"%2\";Port=\"%3\";Database=\"%4\";"
                                          "User_name=\"%5\";Password=\"%6\";%7")
                               .arg(iDriver, value("HOST"), value("PORT"), value("DATABASE"),
                                   value("USER"), value("PASSWORD"), iExtra);
    }
    ~TOwnDatabaseServer() { Run(QStringLiteral("stop"), QString()); }
    TOwnDatabaseServer(const TOwnDatabaseServer&) = delete;
    TOwnDatabaseServer& operator=(const TOwnDatabaseServer&) = delete;

    // A command of the script: "kill" (SIGKILL), "resume" (again, on its data and port),
    // and for PostgreSQL "halt".
    bool Run(const QString& iCommand, const QString& iEnvFile)
    {
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_FIXTURE_STATE"), fFolder.Path());
        script.setProcessEnvironment(env);
        script.start(
            QStringLiteral("bash"), { testsupport::BesideExecutable(fScript), iCommand, iEnvFile });
        const bool ok = script.waitForFinished(180000) && script.exitCode() == 0;
        if (!ok)
            Error = iCommand + QStringLiteral(": ")
                + QString::fromUtf8(script.readAllStandardError()).trimmed();
        return ok;
    }

    QString ConnectionString;
    QString Error;

private:
    QString fScript;
    testsupport::TempDir fFolder;
};
