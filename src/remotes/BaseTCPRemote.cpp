/*
 * Sends texts over one TCP connection that is opened by the first send, not by switching on, and
 * kept for the next. SendString takes fConnectionLock, which guards the socket here, and Send then
 * drains, connects and writes. The flag fRunning is read while that lock is held by a sender and
 * changed without it, which is how switching off interrupts a connect or write in progress. A
 * failed send closes the socket and throws.
 */
#include "remotes/BaseTCPRemote.h"

#include "platform/net/NetRoutines.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

QString ErrorText(int iError)
{
    return QString::fromLocal8Bit(std::strerror(iError));
}

} // namespace

const TClassInfo& TBaseTCPRemote::ClassInfo()
{
    using T = TBaseTCPRemote;
    // The defaults, an empty host and port 0, are both refused by Send, so a remote that was not
    // configured can be switched on but throws at its first text.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseRemote>("TBaseTCPRemote",
        Attributes(PersistentFields(
            Field(&T::fHost, PersistentStringAttribute("Host", QString(), 0, RESTART_CHANGED)),
            Field(&T::fPort, PersistentIntegerAttribute("Port", 0, 0, RESTART_CHANGED)))));
    return sInfo;
}

TBaseTCPRemote::TBaseTCPRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TBaseTCPRemote::~TBaseTCPRemote()
{
    // Closes a connection still open when the remote goes; Disconnect expects its caller to hold
    // the lock.
    std::lock_guard guard(fConnectionLock);
    Disconnect();
}

HRESULT TBaseTCPRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ITCPRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

QString TBaseTCPRemote::GetHost()
{
    return ReadField(fHost);
}

void TBaseTCPRemote::SetHost(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fHost, iValue, RESTART_CHANGED);
    update.End();
}

std::int32_t TBaseTCPRemote::GetPort()
{
    return ReadField(fPort);
}

// Any number is stored; the range 1 to 65535 is tested by Send when the port is used.
void TBaseTCPRemote::SetPort(std::int32_t iValue)
{
    TUpdateScope update(this);
    UpdateField(fPort, iValue, RESTART_CHANGED);
    update.End();
}

void TBaseTCPRemote::SendString(const QString& iValue)
{
    // The peer is read before the connection lock: switching off holds the remote's lock
    // while it waits for the connection's.
    const QString host = GetHost();
    const std::int32_t port = GetPort();
    // Held for the whole send, so the texts of two threads cannot mix on the wire.
    std::lock_guard guard(fConnectionLock);
    Send(host, port, iValue.toUtf8());
}

void TBaseTCPRemote::WriteLine(const QString& iValue)
{
    SendString(iValue + QStringLiteral("\r\n"));
}

QString TBaseTCPRemote::GetDescription()
{
    return QStringLiteral("%1 (%2:%3)").arg(GetObjectClassDescription(), fHost).arg(fPort);
}

void TBaseTCPRemote::DoActivate()
{
    TBaseRemote::DoActivate();
    // Set after the inherited activation, so a start that throws there does not open the way for
    // Send.
    fRunning = true;
}

void TBaseTCPRemote::DoDeactivate()
{
    // Cleared before the lock is requested: a sender holding the lock sees it and gives up early,
    // otherwise switching off could wait out its full timeout.
    fRunning = false;
    {
        std::lock_guard guard(fConnectionLock);
        Disconnect();
    }
    TBaseRemote::DoDeactivate();
}

void TBaseTCPRemote::Send(const QString& iHost, std::int32_t iPort, const QByteArray& iData)
{
    // Tested under the lock, so a caller that waited there during the switch-off does not open a
    // new connection afterwards.
    if (!fRunning)
        throw Exception(_("The remote is switched off"));
    if (iHost.trimmed().isEmpty())
        throw Exception(_("The remote has no host to talk to"));
    if (iPort < 1 || iPort > 65535)
        throw Exception(_("Invalid port %1").arg(iPort));
    // A peer that has closed is noticed here, because a first write to such a connection can still
    // appear to succeed.
    if (fSocket >= 0 && !DrainPeer())
        Disconnect();
    // A connection that was kept may have broken since: one new try while nothing of the
    // text has gone out.
    const bool kept = fSocket >= 0;
    if (!kept)
        Connect(iHost, iPort);
    qsizetype sent = 0;
    if (WriteAll(iData, sent) == 0)
        return;
    // Saved at once, as the close in Disconnect may overwrite errno.
    int error = errno;
    // If 3 of 10 bytes had gone out, a repeat would deliver those 3 twice, so only an untouched
    // text is retried. A timeout is not retried, since that would double the wait.
    if (kept && sent == 0 && error != ETIMEDOUT && fRunning) {
        Disconnect();
        Connect(iHost, iPort);
        if (WriteAll(iData, sent) == 0)
            return;
        error = errno;
    }
    // A text cut off half way must not be continued by the next one, so the connection is given
    // up.
    Disconnect();
    throw Exception(_("Cannot send to %1:%2: %3").arg(iHost).arg(iPort).arg(ErrorText(error)));
}

void TBaseTCPRemote::Connect(const QString& iHost, std::int32_t iPort)
{
    QString reason;
    // The callback lets the connect stop once fRunning is cleared; a negative result leaves
    // fSocket marked as not connected.
    fSocket = ConnectTCP(
        iHost.trimmed().toUtf8(), iPort, TClock::now() + std::chrono::milliseconds(Timeout),
        [this] { return fRunning.load(); }, reason);
    if (fSocket < 0)
        throw Exception(_("Cannot connect to %1:%2: %3")
                            .arg(iHost)
                            .arg(iPort)
                            .arg(fRunning ? reason : _("the remote was switched off")));
}

// Reads and discards what the peer has sent, without blocking. True means the connection is open
// with nothing left to read; false means an orderly close (0 bytes) or an error.
bool TBaseTCPRemote::DrainPeer()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(fSocket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0)
            continue;
        if (got == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Returns 0 when everything is written, or -1 with errno set; ioSent tells the caller how much
// went out either way. Empty data succeeds without a send.
int TBaseTCPRemote::WriteAll(const QByteArray& iData, qsizetype& ioSent)
{
    TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(Timeout);
    while (ioSent < iData.size()) {
        // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a signal that
        // would end the process.
        const ssize_t sent = ::send(fSocket, iData.constData() + ioSent,
            static_cast<std::size_t>(iData.size() - ioSent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            ioSent += sent;
            // Progress renews the deadline, so Timeout limits a standstill and not the whole
            // transfer.
            deadline = TClock::now() + std::chrono::milliseconds(Timeout);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        if (!fRunning) {
            errno = ECANCELED;
            return -1;
        }
        if (TClock::now() >= deadline) {
            errno = ETIMEDOUT;
            return -1;
        }
        // Waits in short slices, so that fRunning and the deadline are looked at again; the result
        // is not needed, as the next send shows whether there is room.
        pollfd wait { fSocket, POLLOUT, 0 };
        ::poll(&wait, 1, PollSlice);
    }
    return 0;
}

void TBaseTCPRemote::Disconnect()
{
    if (fSocket >= 0) {
        ::close(fSocket);
        // The -1 makes a second call harmless and tells Send to connect anew.
        fSocket = -1;
    }
}
