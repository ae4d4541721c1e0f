/*
 * Picks a free loopback port, gives the settings that put a REST server there, and fetches paths
 * from it with curl. Settings and Get share the port and one login, hashed in the settings and
 * plain in the request.
 */
#include "journeys/JourneyREST.h"

#include "support/ToolRunner.h"

#include "app/PasswordHash.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kUser = QStringLiteral("studio");
const QString kPassword = QStringLiteral("Secret");

} // namespace

const QString& TJourneyREST::User()
{
    return kUser;
}

const QString& TJourneyREST::Password()
{
    return kPassword;
}

TJourneyREST::TJourneyREST()
{
    // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname reads
    // back; closing the socket frees it for the server.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        fPort = ntohs(address.sin_port);
    ::close(probe);
}

QStringList TJourneyREST::Settings() const
{
    return { QStringLiteral("[RESTServer]"), QStringLiteral("Enabled=1"),
        QStringLiteral("Port=%1").arg(fPort), QStringLiteral("User=") + kUser,
        QStringLiteral("Password=") + TPasswordHash::Hash(kPassword, 1000) };
}

QByteArray TJourneyREST::Get(const QString& iPath, int* oStatus) const
{
    // The path is filled in last, so its percent escapes stay untouched.
    const TToolResult result = RunTool(QStringLiteral("curl"),
        { QStringLiteral("-s"), QStringLiteral("--max-time"), QStringLiteral("30"),
            QStringLiteral("-u"), kUser + QLatin1Char(':') + kPassword, QStringLiteral("-w"),
            QStringLiteral("\n%{http_code}"),
            QStringLiteral("http://127.0.0.1:%1%2").arg(fPort).arg(iPath) });
    // curl adds a newline and the status after the body: "a\nb\n200" gives "a\nb" and 200. Without
    // a connection the status is 0.
    const qsizetype end = result.Output.lastIndexOf('\n');
    if (oStatus)
        *oStatus = end < 0 ? 0 : result.Output.mid(end + 1).toInt();
    return end < 0 ? QByteArray() : result.Output.left(end);
}
