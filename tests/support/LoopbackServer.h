#pragma once

// A test server on loopback: one of the Python scripts of tests/fixtures, started on the
// system's interpreter, that prints "port N" once it listens and then one line per
// request it served. The test target defines QUORVANE_FIXTURES_DIR (the fixtures folder,
// relative to the test executable).

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

class TLoopbackServer {
public:
    TLoopbackServer(const QString& iScript, const QStringList& iArguments = {})
    {
        // The system's interpreter where there is one: a version manager's shim in front
        // of it can take many seconds to start on a busy machine.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
            ? QStringLiteral("/usr/bin/python3")
            : QStringLiteral("python3");
        const QString script
            = BesideExecutable(QStringLiteral(QUORVANE_FIXTURES_DIR) + u'/' + iScript);
        fProcess.setProcessChannelMode(QProcess::SeparateChannels);
        fProcess.start(python, QStringList { QStringLiteral("-u"), script } + iArguments);
        static const QRegularExpression portLine(
            QStringLiteral("^port (\\d+)$"), QRegularExpression::MultilineOption);
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && fProcess.waitForReadyRead(int(deadline.remainingTime()))) {
            fOutput += fProcess.readAllStandardOutput();
            const auto match = portLine.match(QString::fromUtf8(fOutput));
            if (match.hasMatch()) {
                fPort = match.captured(1).toInt();
                fOutput = fOutput.mid(match.capturedEnd() + 1);
                break;
            }
        }
    }
    ~TLoopbackServer()
    {
        fProcess.kill();
        fProcess.waitForFinished(5000);
    }
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    int Port() const { return fPort; }
    // The lines the server printed after its port line, waiting up to iWaitMs for more.
    QList<QByteArray> Lines(int iWaitMs = 200)
    {
        fProcess.waitForReadyRead(iWaitMs);
        fOutput += fProcess.readAllStandardOutput();
        // Whole lines only: the rest of a line still being written comes with a later call.
        QList<QByteArray> lines = fOutput.left(fOutput.lastIndexOf('\n') + 1).split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
    QString ErrorOutput() { return QString::fromUtf8(fProcess.readAllStandardError()); }

private:
    QProcess fProcess;
    QByteArray fOutput;
    int fPort = 0;
};

} // namespace testsupport
