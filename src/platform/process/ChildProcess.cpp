#include "platform/process/ChildProcess.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kLargePipeBytes = 1 << 20;
constexpr int kLongestPauseMs = 16;

void IgnoreBrokenPipes()
{
    struct sigaction current { };
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
}

} // namespace

TChildProcess::~TChildProcess()
{
    Kill();
}

int TChildProcess::Start(const QStringList& iArguments, TStream iOutput, TStream iError)
{
    if (fStarted || iArguments.isEmpty() || iArguments.first().isEmpty())
        return EINVAL;
    IgnoreBrokenPipes();
    int input[2] = { -1, -1 };
    int output[2] = { -1, -1 };
    int error[2] = { -1, -1 };
    auto closeAll = [&] {
        for (int* pair : { input, output, error }) {
            CloseFd(pair[0]);
            CloseFd(pair[1]);
        }
    };
    if (::pipe2(input, O_CLOEXEC) != 0
        || (iOutput == TStream::Pipe && ::pipe2(output, O_CLOEXEC) != 0)
        || (iError == TStream::Pipe && ::pipe2(error, O_CLOEXEC) != 0)) {
        const int failure = errno;
        closeAll();
        return failure;
    }
    std::vector<std::string> storage;
    storage.reserve(static_cast<std::size_t>(iArguments.size()));
    std::vector<char*> argv;
    for (const QString& argument : iArguments) {
        storage.push_back(argument.toLocal8Bit().toStdString());
        argv.push_back(storage.back().data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    if (iOutput == TStream::Pipe)
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (iError == TStream::Pipe)
        posix_spawn_file_actions_adddup2(&actions, error[1], 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child starts with the default disposition of SIGPIPE, whatever this process does.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int failure = ::posix_spawnp(&fPid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        fPid = -1;
        closeAll();
        return failure;
    }
    CloseFd(input[0]);
    CloseFd(output[1]);
    CloseFd(error[1]);
    fInput = input[1];
    fOutput = output[0];
    fError = error[0];
    fStarted = true;
    fLargePipe = ::fcntl(fInput, F_SETPIPE_SZ, kLargePipeBytes) >= kLargePipeBytes;
    for (int fd : { fInput, fOutput, fError })
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    fPidFd = static_cast<int>(::syscall(SYS_pidfd_open, fPid, 0));
    return 0;
}

bool TChildProcess::IsRunning()
{
    if (fPid <= 0)
        return false;
    int status = 0;
    const pid_t result = ::waitpid(fPid, &status, WNOHANG);
    if (result == fPid) {
        Reaped(status);
        return false;
    }
    if (result < 0 && errno == ECHILD) {
        // Reaped elsewhere (a handler of SIGCHLD that waits for everything): its status is
        // lost, so it counts as failed.
        Reaped(-1);
        return false;
    }
    return true;
}

void TChildProcess::Reaped(int iStatus)
{
    fPid = -1;
    CloseFd(fPidFd);
    if (iStatus < 0) {
        fCrashed = false;
        fExitCode = -1;
    } else if (WIFSIGNALED(iStatus)) {
        fCrashed = true;
        fExitCode = -1;
    } else {
        fCrashed = false;
        fExitCode = WEXITSTATUS(iStatus);
    }
}

bool TChildProcess::Write(
    const char* iData, std::size_t iLength, int iTimeoutMs, const TDrain& iDrain)
{
    if (fInput < 0)
        return false;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (iLength > 0) {
        const ssize_t written = ::write(fInput, iData, iLength);
        if (written > 0) {
            iData += written;
            iLength -= static_cast<std::size_t>(written);
            sinceProgress.restart();
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return false;
        if (iDrain)
            iDrain();
        if (!IsRunning() || sinceProgress.hasExpired(iTimeoutMs))
            return false;
        if (!fLargePipe) {
            Pause(100, true);
            continue;
        }
        // The pause follows the child's pace: long enough that this side wakes rarely,
        // short enough that the pipe never runs dry (an eighth to a half of it taken).
        int before = 0;
        int after = 0;
        const bool measured = ::ioctl(fInput, FIONREAD, &before) == 0;
        Pause(fPauseMs, false);
        if (measured && ::ioctl(fInput, FIONREAD, &after) == 0) {
            if (before - after < kLargePipeBytes / 8)
                fPauseMs = std::min(fPauseMs * 2, kLongestPauseMs);
            else if (before - after > kLargePipeBytes / 2)
                fPauseMs = std::max(fPauseMs / 2, 1);
        }
    }
    return true;
}

bool TChildProcess::CloseInput(int iTimeoutMs, const TDrain& iDrain)
{
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    int left = 0;
    while (fInput >= 0 && ::ioctl(fInput, FIONREAD, &left) == 0 && left > 0) {
        if (iDrain)
            iDrain();
        if (!IsRunning() || sinceProgress.hasExpired(iTimeoutMs))
            break;
        int now = 0;
        Pause(1, false);
        if (::ioctl(fInput, FIONREAD, &now) == 0 && now < left)
            sinceProgress.restart();
    }
    const bool taken = fInput >= 0 && left == 0 && IsRunning();
    CloseFd(fInput);
    return taken;
}

QByteArray TChildProcess::ReadOutput()
{
    return ReadFrom(fOutput);
}

QByteArray TChildProcess::ReadError()
{
    return ReadFrom(fError);
}

bool TChildProcess::WaitForExit(int iTimeoutMs, const TDrain& iDrain)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (iDrain)
            iDrain();
        if (!IsRunning())
            break;
        if (timer.hasExpired(iTimeoutMs))
            return false;
        Pause(20, false);
    }
    if (iDrain)
        iDrain();
    return true;
}

void TChildProcess::Kill()
{
    CloseFd(fInput);
    if (IsRunning()) {
        ::kill(fPid, SIGKILL);
        int status = 0;
        while (::waitpid(fPid, &status, 0) < 0 && errno == EINTR) { }
        Reaped(status);
    }
    CloseFd(fOutput);
    CloseFd(fError);
}

void TChildProcess::Pause(int iMs, bool iForInput)
{
    pollfd entries[4];
    nfds_t count = 0;
    for (int fd : { fOutput, fError, fPidFd })
        if (fd >= 0)
            entries[count++] = { fd, POLLIN, 0 };
    if (iForInput && fInput >= 0)
        entries[count++] = { fInput, POLLOUT, 0 };
    if (count == 0) {
        const timespec pause { 0, static_cast<long>(iMs) * 1000000L };
        ::nanosleep(&pause, nullptr);
        return;
    }
    ::poll(entries, count, iMs);
}

QByteArray TChildProcess::ReadFrom(int& ioFd)
{
    QByteArray data;
    char buffer[16384];
    while (ioFd >= 0) {
        const ssize_t got = ::read(ioFd, buffer, sizeof(buffer));
        if (got > 0)
            data.append(buffer, static_cast<qsizetype>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else if (got < 0 && errno == EAGAIN)
            break;
        else
            CloseFd(ioFd); // the end of the stream: the child closed it
    }
    return data;
}

void TChildProcess::CloseFd(int& ioFd)
{
    if (ioFd >= 0)
        ::close(ioFd);
    ioFd = -1;
}
