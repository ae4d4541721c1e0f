/*
 * Decides from the environment whether a window could open, and tests an X display by connecting
 * to it. The platform and Wayland variables can settle the answer without a connection; only then
 * is DISPLAY read and its server tried over a local socket or TCP. Each probe closes its socket at
 * once and sends nothing.
 */
#include "runmodes/DisplayCheck.h"

#include "core/Translate.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool ConnectsUnix(const QByteArray& iPath, bool iAbstract)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte, which the cleared structure supplies at index 0.
    const std::size_t offset = iAbstract ? 1 : 0;
    // The strict limit keeps a zero byte behind the longest accepted path.
    if (iPath.size() + offset >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path + offset, iPath.constData(), std::size_t(iPath.size()));
    // In an abstract name every byte of the given length counts, so the unused rest is left out:
    // for /tmp/.X11-unix/X0, 17 bytes, the length is the offset of sun_path plus 1 plus 17.
    const socklen_t length
        = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(iPath.size()));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

bool ConnectsTcp(const QByteArray& iHost, int iPort)
{
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(iHost.constData(), QByteArray::number(iPort).constData(), &hints, &found)
        != 0)
        return false;
    bool ok = false;
    // A host can have several addresses, such as IPv6 and IPv4; the first that accepts ends the
    // search.
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return ok;
}

// An X display ("[host]:number[.screen]") that answers.
bool XDisplayAnswers(const QString& iDisplay)
{
    static const QRegularExpression sForm(QStringLiteral(R"(^([^:]*):(\d+)(\.\d+)?$)"));
    const QRegularExpressionMatch m = sForm.match(iDisplay);
    if (!m.hasMatch())
        // A form of its own (a launchd path and the like): leave it to the platform.
        return true;
    const QString host = m.captured(1);
    const int number = m.captured(2).toInt();
    if (host.isEmpty() || host == QLatin1String("unix")) {
        const QByteArray path = QByteArrayLiteral("/tmp/.X11-unix/X") + QByteArray::number(number);
        return ConnectsUnix(path, true) || ConnectsUnix(path, false);
    }
    // Display n listens on port 6000 + n, so localhost:10.0 is tried on port 6010; the screen
    // plays no part.
    return ConnectsTcp(host.toLocal8Bit(), 6000 + number);
}

} // namespace

QString MissingDisplayMessage()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))
        && !platform.startsWith(QLatin1String("wayland")))
        return {};
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !platform.startsWith(QLatin1String("xcb")))
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString how = _("start it in a desktop session, or on a virtual display with "
                          "\"xvfb-run -a make run\".");
    if (display.isEmpty())
        return _("quorvane: no display to show its window on (DISPLAY is not set): %1").arg(how);
    if (!XDisplayAnswers(display))
        return _("quorvane: the display %1 does not answer: %2").arg(display, how);
    return {};
}
