/*
 * Turns stop signals into an ordinary callback on the event loop. The signal handler writes a byte
 * to one end of a process-wide socket pair, and a notifier on the other end reads it and calls
 * fOnStop.
 */
#include "runmodes/StopSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = { -1, -1 };

void OnStopSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop reads the byte.
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

} // namespace

TStopSignals::TStopSignals(std::function<void()> iOnStop)
    : fOnStop(std::move(iOnStop))
{
    // On failure no handler is installed, so the signals keep the behaviour they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
        return;
    fNotifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
    QObject::connect(fNotifier.get(), &QSocketNotifier::activated, fNotifier.get(), [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(gSignalPipe[0], &byte, 1);
        if (fOnStop)
            fOnStop();
    });
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        ::sigaction(signal, &action, nullptr);
}

TStopSignals::~TStopSignals()
{
    // The handlers go first: a signal arriving after the descriptors are closed would otherwise
    // write to a closed or reused one.
    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        std::signal(signal, SIG_DFL);
    fNotifier.reset();
    for (int& fd : gSignalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
