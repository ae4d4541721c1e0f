/*
 * Formats a report as one datagram and sends it over a local socket that Report opens on demand.
 * fSocket carries the state: -1 means closed, and Open sets it only after a successful connect, so
 * a failed attempt leaves nothing to clean up.
 */
#include "app/SyslogSender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The facility "user" (1), shifted as the priority field wants it.
constexpr int kFacilityUser = 1 << 3;

} // namespace

TSyslogSender::TSyslogSender(const QString& iSocketPath, const QString& iTag)
    : fSocketPath(iSocketPath.toLocal8Bit())
    , fTag(iTag)
{
}

TSyslogSender::~TSyslogSender()
{
    Close();
}

void TSyslogSender::Close()
{
    if (fSocket >= 0) {
        ::close(fSocket);
        fSocket = -1;
    }
}

bool TSyslogSender::Open()
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, which the zeroed structure supplies: with a
    // sun_path of 108 bytes, 107 is the longest accepted.
    if (fSocketPath.isEmpty() || fSocketPath.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, fSocketPath.constData(), fSocketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return false;
    }
    fSocket = fd;
    return true;
}

QByteArray TSyslogSender::Datagram(TSeverity iSeverity, const QString& iText, TDateTime iTime) const
{
    static const char* const kMonths[12]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    const TDateTimeParts parts = DecodeDateTime(iTime);
    const int month = parts.Month >= 1 && parts.Month <= 12 ? parts.Month - 1 : 0;
    char stamp[32];
    // The day is padded with a blank, not a zero, as in "Jan  5 07:03:09".
    std::snprintf(stamp, sizeof(stamp), "%s %2d %02d:%02d:%02d", kMonths[month], parts.Day,
        parts.Hour, parts.Minute, parts.Second);
    // The facility's bits lie above the severity's, so the two combine without overlap: 8 with 3
    // gives <11> for an error, 8 with 6 gives <14> for information.
    QByteArray r = '<' + QByteArray::number(kFacilityUser | iSeverity) + '>' + stamp + ' '
        + fTag.toUtf8() + '[' + QByteArray::number(qint64(::getpid())) + "]: ";
    r += iText.toUtf8();
    return r;
}

bool TSyslogSender::Report(TSeverity iSeverity, const QString& iText, TDateTime iTime)
{
    const QByteArray datagram = Datagram(iSeverity, iText, iTime);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (fSocket < 0 && !Open())
            return false;
        if (::send(fSocket, datagram.constData(), datagram.size(), MSG_NOSIGNAL | MSG_DONTWAIT)
            == datagram.size())
            return true;
        // Taken at once, before another call can change errno.
        const int error = errno;
        // A full receiver is not waited for; a vanished one is connected to again.
        if (error == EAGAIN || error == EWOULDBLOCK || error == EMSGSIZE)
            return false;
        // Sets fSocket to -1, which makes the second pass open a new connection; after a second
        // failure the loop ends.
        Close();
    }
    return false;
}
