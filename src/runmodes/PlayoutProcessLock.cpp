#include "runmodes/PlayoutProcessLock.h"

#include "app/startup/Startup.h"
#include "core/TextRoutines.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QStandardPaths>

namespace {

// The same in every process of one installation.
constexpr int kInstallationNumber = 1;
constexpr int kAnswerMilliseconds = 2000;
const QByteArray kRestore = QByteArrayLiteral("RESTORE\n");
const QByteArray kPing = QByteArrayLiteral("PING\n");
const QByteArray kDone = QByteArrayLiteral("OK\n");
// What a request may be long; a client that sends more is dropped.
constexpr qint64 kMaxRequest = 16;

} // namespace

QString PlayoutWindowClassName(const QString& iRootFolder)
{
    QString folder = QLocale().toUpper(iRootFolder);
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLatin1(ApplicationTitle))
        .arg(kInstallationNumber)
        .arg(MD5HexLower(folder));
}

TPlayoutProcessLock::TPlayoutProcessLock(const QString& iClassName)
{
    // In the user's runtime folder where there is one (private to the user), else in the
    // temporary folder; the name itself carries no path.
    const QString name = QStringLiteral("quorvane-playout-") + MD5HexLower(iClassName);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    fServerName = runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

TPlayoutProcessLock::~TPlayoutProcessLock()
{
    if (fServer)
        fServer->close();
}

TPlayoutProcessLock::TAnswer TPlayoutProcessLock::Ask(const QByteArray& iRequest) const
{
    QLocalSocket socket;
    socket.connectToServer(fServerName);
    if (!socket.waitForConnected(kAnswerMilliseconds))
        // No socket, or one left behind that no one listens on. A connection that only
        // takes its time has a listener behind it.
        return socket.error() == QLocalSocket::SocketTimeoutError ? TAnswer::Busy : TAnswer::Nobody;
    // Connected: a process listens, also when it does not answer in time (while it starts,
    // before its event loop runs). The request waits for it.
    socket.write(iRequest);
    if (!socket.waitForBytesWritten(kAnswerMilliseconds))
        return TAnswer::Busy;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(kAnswerMilliseconds))
            return TAnswer::Busy;
    return socket.readLine() == kDone ? TAnswer::Answered : TAnswer::Busy;
}

bool TPlayoutProcessLock::OtherIsRunning() const
{
    return Ask(kPing) != TAnswer::Nobody;
}

bool TPlayoutProcessLock::RestoreOther() const
{
    return Ask(kRestore) == TAnswer::Answered;
}

bool TPlayoutProcessLock::Acquire(std::function<void()> iOnRestore)
{
    if (Ask(kRestore) != TAnswer::Nobody)
        return false;
    fOnRestore = std::move(iOnRestore);
    fServer = new QLocalServer(this);
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!fServer->listen(fServerName)) {
        // Left behind by a process that is gone: nobody listened above.
        QLocalServer::removeServer(fServerName);
        if (!fServer->listen(fServerName)) {
            delete fServer;
            fServer = nullptr;
            return Ask(kRestore) == TAnswer::Nobody;
        }
    }
    connect(fServer, &QLocalServer::newConnection, this, [this] { Serve(); });
    return true;
}

void TPlayoutProcessLock::Serve()
{
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest)
                    socket->abort();
                return;
            }
            const QByteArray request = socket->readLine(kMaxRequest);
            if (request == kRestore && fOnRestore)
                fOnRestore();
            if (request == kRestore || request == kPing)
                socket->write(kDone);
            socket->disconnectFromServer();
        });
    }
}
