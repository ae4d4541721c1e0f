#pragma once

// A real Icecast server for the tests: one run of tests/fixtures/server-icecast.sh in a
// state folder of its own, so that a test may stop it, kill it and start it again on the
// same port. The including test executable defines QUORVANE_FIXTURES_DIR.

#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QUrl>

#include <csignal>

namespace icecasttest {

// One Icecast server of the fixture script, in a state folder of its own.
class TIcecastServer {
public:
    TIcecastServer() = default;
    ~TIcecastServer() { Stop(); }
    TIcecastServer(const TIcecastServer&) = delete;
    TIcecastServer& operator=(const TIcecastServer&) = delete;

    // Starts the server (on iPort, or a free port) and its feeder; false with the
    // script's output in Error when it did not come up.
    bool Start(int iPort = 0)
    {
        const QString envFile = fState.File(QStringLiteral("server.env"));
        QFile::remove(envFile);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_FIXTURE_STATE"), fState.Path());
        if (iPort > 0)
            env.insert(QStringLiteral("QUORVANE_ICECAST_PORT"), QString::number(iPort));
        else
            env.remove(QStringLiteral("QUORVANE_ICECAST_PORT"));
        if (!SourcePasswordToUse.isEmpty())
            env.insert(QStringLiteral("QUORVANE_ICECAST_SOURCE_PASSWORD"), SourcePasswordToUse);
        else
            env.remove(QStringLiteral("QUORVANE_ICECAST_SOURCE_PASSWORD"));
        if (!Run(QStringLiteral("start"), envFile, env))
            return false;
        QFile file(envFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString value = text.section(u'=', 1);
            if (text.startsWith(QLatin1String("QUORVANE_ICECAST_PORT=")))
                Port = value.toInt();
            else if (text.startsWith(QLatin1String("QUORVANE_ICECAST_ADMIN_PASSWORD=")))
                fAdminPassword = value;
        }
        fRunning = Port > 0;
        return fRunning;
    }
    void Stop()
    {
        if (!fRunning)
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_FIXTURE_STATE"), fState.Path());
        Run(QStringLiteral("stop"), QStringLiteral("/dev/null"), env);
        fRunning = false;
    }
    // The mount's address, with iUserInfo and iQuery where given.
    QString URL(const QString& iUserInfo = {}, const QString& iQuery = {}) const
    {
        return QStringLiteral("http://") + (iUserInfo.isEmpty() ? QString() : iUserInfo + u'@')
            + QStringLiteral("127.0.0.1:%1/sine.mp3").arg(Port)
            + (iQuery.isEmpty() ? QString() : u'?' + iQuery);
    }
    // Sets the stream title through the admin metadata call, with curl.
    bool SetTitle(const QString& iTitle)
    {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
            { QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("admin:") + fAdminPassword,
                QStringLiteral(
                    "http://127.0.0.1:%1/admin/metadata?mount=/sine.mp3&mode=updinfo&song=%2")
                    .arg(Port)
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(iTitle))) });
        curl.waitForFinished(20000);
        const QByteArray answer = curl.readAllStandardOutput();
        return answer.contains("Metadata update successful");
    }

    // The source password of this run, from the server's configuration.
    QString SourcePassword() const
    {
        QFile file(fState.File(QStringLiteral("icecast/icecast.xml")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression kPassword(
            QStringLiteral("<source-password>([^<]*)</source-password>"));
        return kPassword.match(QString::fromUtf8(file.readAll())).captured(1);
    }
    const QString& AdminPassword() const { return fAdminPassword; }
    // Ends the server at once (SIGKILL), as a crash would; Start brings it back.
    void Kill()
    {
        QFile file(fState.File(QStringLiteral("icecast/icecast.pid")));
        if (file.open(QIODevice::ReadOnly)) {
            const int pid = file.readAll().trimmed().toInt();
            if (pid > 0)
                ::kill(pid, SIGKILL);
        }
    }

    int Port = 0;
    QString Error;
    // When set, the source password of the next Start.
    QString SourcePasswordToUse;

private:
    bool Run(const QString& iCommand, const QString& iEnvFile, const QProcessEnvironment& iEnv)
    {
        QProcess script;
        script.setProcessEnvironment(iEnv);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"),
            { testsupport::BesideExecutable(
                  QStringLiteral(QUORVANE_FIXTURES_DIR "/server-icecast.sh")),
                iCommand, iEnvFile });
        script.waitForFinished(60000);
        Error = QString::fromUtf8(script.readAll());
        return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
    }

    testsupport::TempDir fState;
    QString fAdminPassword;
    bool fRunning = false;
};

} // namespace icecasttest
