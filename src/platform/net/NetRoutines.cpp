/*
 * Holds the helpers that the network clients share: cleaning addresses for display, setting up
 * libcurl, freeing its lists and opening a TCP connection. StripURLSecrets builds on RedactURL,
 * first masking the user-info, then removing the mask and filtering the query by parameter name.
 * ConnectTCP works on plain sockets without libcurl, trying the resolved addresses in turn and
 * waiting in short slices so that the caller can stop it.
 */
#include "platform/net/NetRoutines.h"

#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QString RedactURL(const QString& iURL)
{
    // scheme "://" user-info "@" authority: the user-info ends at the last "@" before the
    // path, query or fragment begins.
    const qsizetype schemeEnd = iURL.indexOf(QLatin1String("://"));
    if (schemeEnd < 0)
        return iURL;
    const qsizetype authorityStart = schemeEnd + 3;
    qsizetype authorityEnd = iURL.size();
    // The nearest of the three characters ends the authority, or the end of the text when none
    // occurs.
    for (const QChar stop : { u'/', u'?', u'#' }) {
        const qsizetype at = iURL.indexOf(stop, authorityStart);
        if (at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    const qsizetype at = iURL.lastIndexOf(u'@', authorityEnd - 1);
    // Covers both no "@" at all (-1) and one that stands before the authority.
    if (at < authorityStart)
        return iURL;
    return iURL.left(authorityStart) + QLatin1String("***") + iURL.mid(at);
}

namespace {

bool IsSecretParameter(const QString& iName)
{
    static const QStringList sNames = { QStringLiteral("token"), QStringLiteral("access_token"),
        QStringLiteral("auth"), QStringLiteral("authorization"), QStringLiteral("key"),
        QStringLiteral("apikey"), QStringLiteral("api_key"), QStringLiteral("password"),
        QStringLiteral("pass"), QStringLiteral("passwd"), QStringLiteral("pwd"),
        QStringLiteral("secret"), QStringLiteral("sig"), QStringLiteral("signature"),
        QStringLiteral("session"), QStringLiteral("sessionid"), QStringLiteral("sid"),
        QStringLiteral("user"), QStringLiteral("username"), QStringLiteral("listenerid") };
    // Short names such as "auth" or "sid" match only as a whole, so "author" is kept; the patterns
    // below also catch longer names.
    const QString name = iName.toLower();
    if (sNames.contains(name))
        return true;
    // "auth_token", "x-api-key", "streamkey" ...
    return name.contains(QLatin1String("token")) || name.endsWith(QLatin1String("key"))
        || name.contains(QLatin1String("secret")) || name.contains(QLatin1String("password"));
}

} // namespace

QString StripURLSecrets(const QString& iURL)
{
    QString url = RedactURL(iURL);
    // The redacted user-info goes as a whole: "http://***@host" is "http://host".
    const qsizetype schemeEnd = url.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0 && url.mid(schemeEnd + 3, 4) == QLatin1String("***@"))
        url.remove(schemeEnd + 3, 4);
    const qsizetype queryStart = url.indexOf(u'?');
    if (queryStart < 0)
        return url;
    qsizetype queryEnd = url.indexOf(u'#', queryStart);
    if (queryEnd < 0)
        queryEnd = url.size();
    QStringList kept;
    for (const QString& pair : url.mid(queryStart + 1, queryEnd - queryStart - 1).split(u'&')) {
        if (pair.isEmpty())
            continue;
        // The name is decoded before the test, so an escaped spelling such as "%74oken" is
        // recognised as "token"; a parameter that is kept goes back in its original encoding.
        const QString name = QUrl::fromPercentEncoding(pair.section(u'=', 0, 0).toUtf8());
        if (!IsSecretParameter(name))
            kept << pair;
    }
    // When no parameter is left, the question mark goes as well.
    return url.left(queryStart) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&'))
        + url.mid(queryEnd);
}

void InitializeCurl()
{
    // Clients may be constructed on several threads at once; call_once runs the setup a single
    // time and makes the others wait until it is done.
    static std::once_flag sInitialised;
    std::call_once(sInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void TCurlSlistFree::operator()(curl_slist* iList) const
{
    curl_slist_free_all(iList);
}

int ConnectTCP(const QByteArray& iHost, int iPort, std::chrono::steady_clock::time_point iDeadline,
    const std::function<bool()>& iGoOn, QString& oReason)
{
    using namespace std::chrono;
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray port = QByteArray::number(iPort);
    if (const int error = ::getaddrinfo(iHost.constData(), port.constData(), &hints, &found)) {
        oReason = QString::fromLocal8Bit(::gai_strerror(error));
        return -1;
    }
    int socket = -1;
    // Each failed address overwrites this, so the reason reported is that of the last one tried.
    int reason = ECONNREFUSED;
    for (addrinfo* entry = found; entry && socket < 0; entry = entry->ai_next) {
        const int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
            entry->ai_protocol);
        if (fd < 0) {
            reason = errno;
            continue;
        }
        int result = ::connect(fd, entry->ai_addr, entry->ai_addrlen);
        if (result < 0 && errno == EINPROGRESS) {
            // Set in advance for the two ways out of the loop that bring no error of their own:
            // iGoOn() answering false and the deadline passing. Both are reported as a time-out.
            errno = ETIMEDOUT;
            while (iGoOn()) {
                const auto left = duration_cast<milliseconds>(iDeadline - steady_clock::now());
                if (left.count() <= 0)
                    break;
                pollfd wait { fd, POLLOUT, 0 };
                // Waits at most 50 ms at a time so that iGoOn() is asked again soon: with 120 ms
                // left the waits are about 50, 50 and 20.
                const int ready
                    = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
                // A socket becomes ready when the attempt ends, whether it succeeded or failed;
                // SO_ERROR tells which.
                if (ready > 0) {
                    int error = 0;
                    socklen_t length = sizeof error;
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
                    result = error == 0 ? 0 : -1;
                    errno = error;
                    break;
                }
                if (ready < 0 && errno != EINTR)
                    break;
                // The slice ran out or a signal interrupted it; the preset reason is restored
                // before the next round.
                errno = ETIMEDOUT;
            }
        }
        if (result == 0) {
            socket = fd;
        } else {
            // Saved before close, which may change errno.
            reason = errno;
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (socket < 0)
        oReason = QString::fromLocal8Bit(std::strerror(reason));
    return socket;
}
