/*
 * Runs a source connection in two phases: the constructor connects, logs in and starts the encoder
 * on the caller's thread, then a pump thread takes over the socket and both pipes. Samples go from
 * PushSamples through a lock-free ring to the encoder, and its output goes through SendStream to
 * the server. The ring has one writer and one reader, each moving only its own position; titles
 * and the failure text cross threads under their own locks. A failure ends the pump but releases
 * nothing: the destructor joins the thread before it closes the files and reaps the encoder.
 */
#include "encoder/StreamingSourceSession.h"

#include "core/ThreadBody.h"
#include "platform/net/NetRoutines.h"

#include "encoder/PosixRoutines.h"
#include "encoder/UltravoxMessage.h"

#include "audio/PCM16.h"

#include "core/Exception.h"
#include "core/LogText.h"
#include "core/Translate.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Four seconds of stereo audio at 48 kHz.
constexpr std::size_t kRingSamples = 48000 * 2 * 4;
// The encoder is handed blocks of at least this many samples (about 0.1 s), so that it
// wakes once for a block rather than for every pass of the mix; what waits longer than
// kWriteDelay goes to it as it is.
constexpr std::size_t kWriteBlockSamples = 8192;
constexpr auto kWriteDelay = std::chrono::milliseconds(100);
// How long the pump lets an encoder that lags behind read from a full pipe.
constexpr int kPipeDrainWaitMs = 2;
// The longest single wait on the socket before the stop is looked at again.
constexpr int kWaitStepMs = 50;
// A piece of the stream the server has not taken in full after this long drops the
// connection.
constexpr int kSendTimeoutMs = 10000;
// The most a server may answer a login with; more refuses it.
constexpr qsizetype kMaxLoginAnswerBytes = 16384;
// What a refusal message shows of the server's answer.
constexpr qsizetype kShownAnswerChars = 200;

QString ShownAnswer(const QString& iAnswer)
{
    return TextForLog(iAnswer, kShownAnswerChars);
}

std::chrono::steady_clock::time_point After(int iMs)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(iMs);
}

} // namespace

// The login deadline is fixed here, once, so connecting and every login exchange draw on the same
// time allowance instead of each getting a fresh one.
TStreamingSourceSession::TStreamingSourceSession(const TRequest& iRequest)
    : fServerText(iRequest.ServerText)
    , fCancel(iRequest.Cancel)
    , fLoginDeadline(After(iRequest.LoginTimeoutMs))
    , fLogin(iRequest.Login)
    , fDataType(iRequest.DataType)
    , fRing(kRingSamples)
{
    // A constructor that throws gets no destructor call, so whatever the completed steps opened
    // has to be released here before the exception goes on.
    try {
        Connect(iRequest);
        Login(iRequest);
        StartEncoder(iRequest.Encoder);
    } catch (...) {
        StopEncoder();
        CloseFd(fSocket);
        throw;
    }
    // From here on only the session's own stop ends its waits.
    fCancel = nullptr;
    // Set before the pump starts: were it set afterwards, a pump that failed at once could have
    // its false overwritten with true.
    fActive.store(true, std::memory_order_release);
    fPump = StartThread(QStringLiteral("Streaming Source"), [this] { Pump(); });
}

TStreamingSourceSession::~TStreamingSourceSession()
{
    // The order matters: the pump uses the pipes and the socket until it is joined, so closing
    // them earlier could leave it working on a closed or reused descriptor.
    fStop.store(true, std::memory_order_release);
    if (fPump.joinable())
        fPump.join();
    StopEncoder();
    CloseFd(fSocket);
}

QString TStreamingSourceSession::FailureText() const
{
    std::lock_guard guard(fFailureLock);
    return fFailure;
}

// Keeps the first reason when called again. The text is stored before the flag is cleared, so a
// thread that sees IsActive turn false finds the reason already in FailureText.
void TStreamingSourceSession::Fail(const QString& iReason)
{
    {
        std::lock_guard guard(fFailureLock);
        if (fFailure.isEmpty())
            fFailure = iReason;
    }
    fActive.store(false, std::memory_order_release);
}

bool TStreamingSourceSession::Stopping() const
{
    return fStop.load(std::memory_order_acquire)
        || (fCancel && fCancel->load(std::memory_order_acquire));
}

bool TStreamingSourceSession::WaitSocket(short iEvents, TDeadline iDeadline) const
{
    return WaitFd(fSocket, iEvents, iDeadline);
}

// Polls in steps of at most kWaitStepMs and looks at the stop before each one: with 120 ms left it
// waits 50, 50 and 20 ms. True means only that poll reported something, which includes an error or
// a hang-up; the read or write that follows finds out which.
bool TStreamingSourceSession::WaitFd(int iFd, short iEvents, TDeadline iDeadline) const
{
    for (;;) {
        if (Stopping())
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            iDeadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0)
            return false;
        pollfd entry { iFd, iEvents, 0 };
        const int result
            = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, kWaitStepMs)));
        if (result > 0)
            return true;
        // An interrupted poll goes round again with the remaining time worked out anew, so signals
        // don't extend the deadline.
        if (result < 0 && errno != EINTR)
            return false;
    }
}

void TStreamingSourceSession::AwaitSocket(short iEvents)
{
    if (WaitSocket(iEvents, fLoginDeadline))
        return;
    if (Stopping())
        throw Exception(_("The connection attempt was cancelled"));
    throw Exception(_("The server did not answer"));
}

// Sends the whole block or returns false with the cause in errno, which the login steps turn into
// their message. The deadline is looked at only when the socket can't take more, and a short send
// goes on from where it stopped.
bool TStreamingSourceSession::SendAll(const char* iData, std::size_t iLength, TDeadline iDeadline)
{
    while (iLength > 0) {
        // MSG_NOSIGNAL makes a connection closed by the server come back as an error; otherwise
        // SIGPIPE could end the whole process.
        const ssize_t sent = ::send(fSocket, iData, iLength, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN && WaitSocket(POLLOUT, iDeadline))
                continue;
            if (errno == EAGAIN)
                errno = ETIMEDOUT;
            return false;
        }
        iData += sent;
        iLength -= static_cast<std::size_t>(sent);
    }
    return true;
}

void TStreamingSourceSession::Connect(const TRequest& iRequest)
{
    QString reason;
    fSocket = ConnectTCP(
        iRequest.Host.toUtf8(), iRequest.Port, fLoginDeadline, [this] { return !Stopping(); },
        reason);
    // A stop also makes ConnectTCP give up, so it is checked first and reported as a cancellation
    // instead of with the connect's own reason.
    if (fSocket < 0 && Stopping())
        throw Exception(_("The connection attempt was cancelled"));
    if (fSocket < 0)
        throw Exception(reason);
}

// Reads byte by byte so that nothing after the line feed is taken from the socket. Carriage
// returns are dropped, so an empty result means a blank line. The size limit counts over
// successive calls, until Login clears fReceived.
QByteArray TStreamingSourceSession::ReadLine()
{
    QByteArray line;
    for (;;) {
        if (fReceived.size() >= kMaxLoginAnswerBytes)
            throw Exception(_("The server's answer to the login is too long"));
        AwaitSocket(POLLIN);
        char c;
        const ssize_t got = ::recv(fSocket, &c, 1, 0);
        if (got == 0)
            throw Exception(_("The server closed the connection"));
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw Exception(ErrnoText(errno));
        }
        // Counted, not kept: the login's answer as a whole is bounded.
        fReceived.append(c);
        if (c == '\n')
            break;
        if (c != '\r')
            line.append(c);
    }
    return line;
}

// Returns once the server has accepted the source and throws otherwise. The two text logins send
// Head and judge the first answer line; version 2 has its own exchange of messages.
void TStreamingSourceSession::Login(const TRequest& iRequest)
{
    if (iRequest.Login == slShoutcastV2) {
        LoginUltravox(iRequest);
        return;
    }
    if (!SendAll(iRequest.Head.constData(), static_cast<std::size_t>(iRequest.Head.size()),
            fLoginDeadline))
        throw Exception(ErrnoText(errno));
    const QByteArray answer = ReadLine();
    if (iRequest.Login == slShoutcastV1) {
        if (!answer.startsWith("OK"))
            throw Exception(_("The server refused the source: %1")
                                .arg(ShownAnswer(QString::fromLatin1(answer))));
        if (!SendAll(iRequest.ShoutcastHeaders.constData(),
                static_cast<std::size_t>(iRequest.ShoutcastHeaders.size()), fLoginDeadline))
            throw Exception(ErrnoText(errno));
        fReceived.clear();
        return;
    }
    // "HTTP/1.x 200 OK", then header lines up to an empty one.
    const QList<QByteArray> parts = answer.split(' ');
    // "HTTP/1.0 200 OK" splits into three parts and gives 200. A missing or non-numeric status
    // gives 0, which the range check below refuses.
    const int status = parts.size() >= 2 ? parts[1].toInt() : 0;
    if (!answer.startsWith("HTTP/") || status < 200 || status > 299)
        throw Exception(
            _("The server refused the source: %1").arg(ShownAnswer(QString::fromLatin1(answer))));
    // The rest of the answer's head is read off up to its blank line; a head that never ends runs
    // into ReadLine's size limit or the login deadline.
    while (!ReadLine().isEmpty()) { }
    fReceived.clear();
}

// Works in strict turns: one message out, then reading until Decode finds a complete one in
// fReceived, however the bytes were split on the way. The answer must carry the type that was
// sent, so a reply to something else counts as a refusal.
QByteArray TStreamingSourceSession::Exchange(std::uint16_t iType, const QByteArray& iPayload)
{
    const QByteArray message = TUltravoxMessage::Encode(iType, iPayload);
    if (!SendAll(message.constData(), static_cast<std::size_t>(message.size()), fLoginDeadline))
        throw Exception(ErrnoText(errno));
    TUltravoxMessage answer;
    while (!TUltravoxMessage::Decode(fReceived, answer)) {
        if (fReceived.size() >= kMaxLoginAnswerBytes)
            throw Exception(_("The server's answer to the login is too long"));
        AwaitSocket(POLLIN);
        char buffer[4096];
        const ssize_t got = ::recv(fSocket, buffer, sizeof(buffer), 0);
        if (got == 0)
            throw Exception(_("The server closed the connection"));
        if (got < 0 && errno != EINTR && errno != EAGAIN)
            throw Exception(ErrnoText(errno));
        if (got > 0)
            fReceived.append(buffer, static_cast<qsizetype>(got));
    }
    // "ACK", "ACK:value"; a refusal is "NAK:reason".
    if (answer.Type != iType || !answer.Payload.startsWith("ACK"))
        throw Exception(_("The server refused the source: %1")
                            .arg(ShownAnswer(QString::fromUtf8(answer.Payload))));
    // Skips "ACK:", so "ACK:8000" gives "8000"; a bare "ACK" is shorter than that and gives an
    // empty payload.
    return answer.Payload.mid(4);
}

// The key has to come first because the user name and password are enciphered with it. Each step
// waits for its acknowledgement, and a refusal at any of them throws and ends the login.
void TStreamingSourceSession::LoginUltravox(const TRequest& iRequest)
{
    const QByteArray key = Exchange(TUltravoxMessage::umCipherKey, "2.1");
    Exchange(TUltravoxMessage::umAuthenticate,
        "2.1:" + iRequest.StreamID + ':' + TUltravoxMessage::Encipher(iRequest.User, key) + ':'
            + TUltravoxMessage::Encipher(iRequest.Password, key));
    for (const auto& [type, payload] : iRequest.Setup)
        Exchange(type, payload);
    const QByteArray size = Exchange(TUltravoxMessage::umMaxPayload,
        QByteArray::number(TUltravoxMessage::kMaxPayload) + ":1024");
    // The server may lower the payload size but not raise it above the offered one. The lower
    // bound of 1 matters to SendStream, whose loop would never advance with parts of 0 bytes.
    fMaxPayload = std::clamp(size.toInt(), 1, TUltravoxMessage::kMaxPayload);
    Exchange(TUltravoxMessage::umStandby, {});
}

// Only queues the messages; the pump sends them ahead of the next encoder output. The lock also
// covers the title counter, so titles set from two threads get different numbers and their
// messages don't mix.
void TStreamingSourceSession::SendTitle(const QByteArray& iTitle)
{
    if (fLogin != slShoutcastV2)
        return;
    std::lock_guard guard(fTitleLock);
    for (QByteArray& message : TUltravoxMessage::TitleMessages(iTitle, ++fTitleID))
        fTitles.push_back(std::move(message));
}

// Called by the pump with each piece of encoder output. False means the connection is to be given
// up, since part of a message may already have gone out.
bool TStreamingSourceSession::SendStream(const char* iData, std::size_t iLength)
{
    if (fLogin != slShoutcastV2)
        return SendAll(iData, iLength, After(kSendTimeoutMs));
    std::vector<QByteArray> titles;
    {
        // The queue is swapped out so that the lock isn't held while sending; a slow server would
        // otherwise block the callers of SendTitle.
        std::lock_guard guard(fTitleLock);
        titles.swap(fTitles);
    }
    for (const QByteArray& title : titles)
        if (!SendAll(
                title.constData(), static_cast<std::size_t>(title.size()), After(kSendTimeoutMs)))
            return false;
    // Cuts the output to the agreed payload size: 10000 bytes at a limit of 4000 go as 4000, 4000
    // and 2000. Each message has its own send timeout.
    while (iLength > 0) {
        const std::size_t part
            = std::min<std::size_t>(iLength, static_cast<std::size_t>(fMaxPayload));
        const QByteArray message = TUltravoxMessage::Encode(
            fDataType, QByteArray::fromRawData(iData, static_cast<qsizetype>(part)));
        if (!SendAll(message.constData(), static_cast<std::size_t>(message.size()),
                After(kSendTimeoutMs)))
            return false;
        iData += part;
        iLength -= part;
    }
    return true;
}

// Connects the encoder's standard input and output to two pipes and discards its error output. The
// session's own ends become non-blocking, so that the pump waits only in poll and never inside a
// read or write.
void TStreamingSourceSession::StartEncoder(const QStringList& iArguments)
{
    if (iArguments.isEmpty() || iArguments.first().isEmpty())
        throw Exception(_("No encoder command"));
    int input[2];
    int output[2];
    // O_CLOEXEC keeps these ends out of other programs the process starts. A stray copy of the
    // input's write end would keep the encoder from ever seeing the end of its input.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw Exception(ErrnoText(errno));
    if (::pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(input[0]);
        ::close(input[1]);
        throw Exception(ErrnoText(error));
    }
    // argv holds pointers into these byte arrays, so they have to live until the spawn has
    // returned.
    std::vector<QByteArray> storage;
    storage.reserve(static_cast<std::size_t>(iArguments.size()));
    std::vector<char*> argv;
    for (const QString& argument : iArguments) {
        storage.push_back(argument.toLocal8Bit());
        argv.push_back(storage.back().data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Looks the program up in PATH and returns the error number itself; errno is not what to read
    // here.
    const int error = ::posix_spawnp(&fPid, argv[0], &actions, nullptr, argv.data(), environ);
    // The child's pipe ends are then closed on this side: with the output's write end still open
    // here, the pump would never see the encoder's output end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    fEncoderIn = input[1];
    fEncoderOut = output[0];
    if (error != 0) {
        // A failed spawn leaves no dependable process number, and the constructor's cleanup calls
        // StopEncoder, which would signal whatever number stood here.
        fPid = -1;
        CloseFd(fEncoderIn);
        CloseFd(fEncoderOut);
        throw Exception(
            _("Error starting encoding process \"%1\": %2")
                .arg(iArguments.join(u' '),
                    error == ENOENT ? _("%1 missing?").arg(iArguments.first()) : ErrnoText(error)));
    }
    ::fcntl(fEncoderIn, F_SETFL, O_NONBLOCK);
    ::fcntl(fEncoderOut, F_SETFL, O_NONBLOCK);
}

// Closing the input asks the encoder to finish. The loop then checks every 10 ms: SIGTERM follows
// after about one second, SIGKILL after about two, and after about three the wait turns into a
// blocking one. Without an encoder it only closes the pipes, so a repeated call does no harm.
void TStreamingSourceSession::StopEncoder()
{
    CloseFd(fEncoderIn);
    CloseFd(fEncoderOut);
    if (fPid <= 0)
        return;
    // The encoder ends at the end of its input; a stuck one is ended by force. Once it
    // is reaped its number is no longer ours: the system may have given it to another
    // process, so it is neither signalled nor waited for again.
    bool reaped = false;
    for (int i = 0; i < 300 && !reaped; ++i) {
        if (i == 100)
            ::kill(fPid, SIGTERM);
        if (i == 200)
            ::kill(fPid, SIGKILL);
        int status;
        const pid_t result = ::waitpid(fPid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so it counts as reaped.
        reaped = result == fPid || (result < 0 && errno == ECHILD);
        if (!reaped)
            ::usleep(10000);
    }
    if (!reaped) {
        ::kill(fPid, SIGKILL);
        ::waitpid(fPid, nullptr, 0);
    }
    fPid = -1;
}

// The only writer of fWritePos, so it may read that position relaxed. Acquiring fReadPos pairs
// with the pump's release: a slot is reused only after its samples have been handed over.
void TStreamingSourceSession::PushSamples(
    const float* iSamples, std::uint32_t iSampleCount) noexcept
{
    const std::size_t size = fRing.size();
    const std::size_t write = fWritePos.load(std::memory_order_relaxed);
    const std::size_t read = fReadPos.load(std::memory_order_acquire);
    // One slot stays free so that equal positions can only mean an empty ring. With 384000 slots,
    // write at 10 and read at 383990, 20 samples are queued and 383979 fit.
    const std::size_t room = size - 1 - (write + size - read) % size;
    // Rounded down to whole stereo pairs, so 383979 becomes 383978. As the ring's size is even
    // too, the left channel stays on even positions and the channels can't swap after a drop.
    const std::size_t count = std::min<std::size_t>(iSampleCount, room) & ~std::size_t(1);
    // In at most two pieces: up to the ring's end, then from its start.
    const std::size_t first = std::min(count, size - write);
    FloatsToPCM16(iSamples, fRing.data() + write, first);
    FloatsToPCM16(iSamples + first, fRing.data(), count - first);
    // Published last, with release, so that the pump never sees a position whose samples aren't
    // written yet.
    fWritePos.store((write + count) % size, std::memory_order_release);
}

// Each pass decides whether the queued samples are due, waits on both pipes, feeds the encoder,
// forwards its output and checks the server. It runs until the stop is set or something fails; on
// a failure it records the reason and returns, leaving the cleanup to the destructor.
void TStreamingSourceSession::Pump()
{
    char buffer[16384];
    // If the size can't be had this is negative, and the half-full check below is skipped.
    const int pipeBytes = ::fcntl(fEncoderIn, F_GETPIPE_SZ);
    // Since when samples wait for the encoder that do not make a block yet.
    std::chrono::steady_clock::time_point waitingSince {};
    bool waiting = false;
    while (!fStop.load(std::memory_order_acquire)) {
        const std::size_t size = fRing.size();
        const std::size_t read = fReadPos.load(std::memory_order_relaxed);
        const std::size_t write = fWritePos.load(std::memory_order_acquire);
        const std::size_t queued = (write + size - read) % size;
        const auto now = std::chrono::steady_clock::now();
        if (queued == 0)
            waiting = false;
        else if (!waiting) {
            waiting = true;
            waitingSince = now;
        }
        bool pending
            = queued >= kWriteBlockSamples || (queued > 0 && now - waitingSince >= kWriteDelay);
        // The stop and the encoder's output are looked at every 20 ms at least.
        int timeoutMs = 20;
        // Sleeps just until the waiting samples fall due: after 93 ms of waiting that is 7 ms,
        // after 40 ms it is capped at 20. Rounding up avoids waking slightly early and going round
        // for nothing.
        if (queued > 0 && !pending)
            timeoutMs = static_cast<int>(std::clamp<std::int64_t>(
                std::chrono::ceil<std::chrono::milliseconds>(waitingSince + kWriteDelay - now)
                    .count(),
                1, 20));
        // An encoder that lags behind finds the pipe full: it is handed more once it has
        // taken half of it, not for every read it makes (which would wake the pump and
        // the encoder in turns for every few kilobytes).
        int inPipe = 0;
        // FIONREAD gives the bytes the encoder hasn't read yet; with a 65536-byte pipe, writing
        // pauses while more than 32768 are in it.
        if (pending && pipeBytes > 0 && ::ioctl(fEncoderIn, FIONREAD, &inPipe) == 0
            && inPipe > pipeBytes / 2) {
            pending = false;
            timeoutMs = kPipeDrainWaitMs;
        }
        // The encoder's input stays in the list even with no events asked for, because poll
        // reports errors and hang-ups regardless. That is how a dead encoder is noticed while
        // there is nothing to write.
        pollfd entries[2] = { { fEncoderOut, POLLIN, 0 },
            { fEncoderIn, static_cast<short>(pending ? POLLOUT : 0), 0 } };
        if (::poll(entries, 2, timeoutMs) < 0 && errno != EINTR) {
            Fail(ErrnoText(errno));
            return;
        }
        if (entries[1].revents & (POLLERR | POLLHUP)) {
            Fail(_("Encoder process died"));
            return;
        }
        if (pending && (entries[1].revents & POLLOUT)) {
            // Only the unbroken run up to the ring's end can go in one write. With read at 383990
            // and write at 10, ten samples go now and the other ten in a later pass, from position
            // 0. The mask keeps the length to whole 4-byte stereo frames.
            const std::size_t end = write >= read ? write : size;
            const ssize_t written = ::write(fEncoderIn, fRing.data() + read,
                (end - read) * sizeof(std::int16_t) & ~std::size_t(3));
            if (written > 0) {
                // Advances by what the pipe took, which may be less than offered. The release
                // comes after the write, so PushSamples can't overwrite samples still being
                // copied.
                fReadPos.store(
                    (read + static_cast<std::size_t>(written) / sizeof(std::int16_t)) % size,
                    std::memory_order_release);
                // Whatever is left in the ring starts a new delay of its own.
                waiting = false;
            } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
                Fail(_("Encoder process died"));
                return;
            }
        }
        // A hang-up is read as well: the read takes any output still in the pipe, and returns 0
        // once the encoder has closed its end.
        if (entries[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::read(fEncoderOut, buffer, sizeof(buffer));
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                Fail(_("Encoder process died"));
                return;
            }
            // Sending happens in this same loop, so while the server is slow the encoder isn't fed
            // and the ring has to hold the incoming audio.
            if (got > 0 && !SendStream(buffer, static_cast<std::size_t>(got))) {
                Fail(_("Connection dropped by streaming server %1").arg(fServerText));
                return;
            }
        }
        // A server that closes the source shows as a readable socket at its end.
        pollfd server { fSocket, POLLIN, 0 };
        // Looks without waiting. A byte the server sends after the login is read and dropped, one
        // per pass; a result of 0 means it closed the connection.
        if (::poll(&server, 1, 0) > 0) {
            char c;
            const ssize_t got = ::recv(fSocket, &c, 1, MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                Fail(_("Connection dropped by streaming server %1").arg(fServerText));
                return;
            }
        }
    }
}
