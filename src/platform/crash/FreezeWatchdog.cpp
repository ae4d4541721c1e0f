/*
 * Asks the main loop numbered questions from a background thread and writes one freeze report when
 * an answer is overdue. The constructor starts the thread and the destructor stops and joins it.
 * TState is shared between that thread and the queued jobs, so an answer that arrives after the
 * watchdog is gone still finds valid memory. Its Lock guards the settings and the state of the
 * current question, and is released while the poster or the reporter runs. For the report,
 * CaptureBacktrace signals the stuck thread, whose handler leaves its frames in static storage.
 */
#include "platform/crash/FreezeWatchdog.h"

#include "platform/thread/GuardedThread.h"

#include "platform/crash/CrashReporter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The stack of a frozen thread, taken by that thread in a signal handler.
std::mutex gCaptureLock;
void* gFrames[64];
// -1 means that no capture has finished yet. The handler stores the count with release order after
// filling gFrames, so a reader that acquires a count also sees the frames.
std::atomic<int> gFrameCount { -1 };

int CaptureSignal()
{
    // SIGRTMIN is a run-time value in glibc, so the number is computed at each use instead of
    // being a constant.
    return SIGRTMIN + 7;
}

void CaptureHandler(int)
{
    const int n = backtrace(gFrames, 64);
    gFrameCount.store(n, std::memory_order_release);
}

QStringList CaptureBacktrace(std::int64_t iTid)
{
    if (iTid <= 0)
        return {};
    std::lock_guard guard(gCaptureLock);
    static std::once_flag installed;
    std::call_once(installed, [] {
        // The first backtrace call may load a library and allocate, which a signal handler must
        // not do; this call gets that over with beforehand.
        void* warm[4];
        backtrace(warm, 4);
        struct sigaction action { };
        action.sa_handler = CaptureHandler;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(CaptureSignal(), &action, nullptr);
    });
    gFrameCount.store(-1, std::memory_order_release);
    if (syscall(SYS_tgkill, getpid(), static_cast<pid_t>(iTid), CaptureSignal()) != 0)
        return {};
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    // A thread that blocks the signal or is stuck in the kernel may never run the handler. The
    // wait therefore ends after two seconds, the count is still -1 and the result is empty.
    while (gFrameCount.load(std::memory_order_acquire) < 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int n = gFrameCount.load(std::memory_order_acquire);
    if (n <= 0)
        return {};
    QStringList lines;
    if (char** symbols = backtrace_symbols(gFrames, n)) {
        for (int i = 0; i < n; ++i)
            lines.append(QString::fromLocal8Bit(symbols[i]));
        // backtrace_symbols returns a single block that holds the pointers and the strings, so one
        // free releases it all.
        std::free(symbols);
    }
    return lines;
}

} // namespace

struct TFreezeWatchdog::TState {
    std::mutex Lock;
    std::condition_variable Wake;
    TPoster Poster;
    std::chrono::milliseconds Timeout;
    int PauseCount = 0;
    bool Stop = false;
    bool Outstanding = false;
    bool Reported = false;
    std::uint64_t SentSeq = 0;
    std::uint64_t AnsweredSeq = 0;
    Clock::time_point SentAt;
    std::atomic<std::int64_t> LoopThread { 0 };
    std::atomic<int> Reports { 0 };
    std::atomic<std::int64_t> Checks { 0 };
    std::thread Thread;

    // Runs as the queued job on the main loop. The maximum keeps an old answer from undoing a
    // newer one: after 7, a late 6 leaves 7.
    void Answer(std::uint64_t iSeq)
    {
        LoopThread.store(TCrashReporter::CurrentThreadID());
        std::lock_guard guard(Lock);
        AnsweredSeq = std::max(AnsweredSeq, iSeq);
        Wake.notify_all();
    }

    void Run(const std::shared_ptr<TState>& iSelf)
    {
        TCrashReporter::NameCurrentThread(QStringLiteral("FreezeWatchdog"));
        std::unique_lock lock(Lock);
        while (!Stop) {
            // A quarter of the time-out, held between 10 ms and 1 s: 200 ms gives 50 ms, 60000 ms
            // gives 1 s. With the check off the loop still wakes and counts.
            const auto interval = Timeout.count() > 0
                ? std::clamp(
                    Timeout / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(1000))
                : std::chrono::milliseconds(1000);
            if (Timeout.count() > 0 && PauseCount == 0) {
                if (Outstanding && AnsweredSeq >= SentSeq) {
                    Outstanding = false;
                    Reported = false;
                }
                if (!Outstanding) {
                    Outstanding = true;
                    const std::uint64_t seq = ++SentSeq;
                    SentAt = Clock::now();
                    TPoster poster = Poster;
                    // The lock must be free here: a poster that ran the job at once would
                    // otherwise deadlock in Answer.
                    lock.unlock();
                    poster([state = iSelf, seq] { state->Answer(seq); });
                    lock.lock();
                } else if (!Reported && Clock::now() - SentAt >= Timeout) {
                    Reported = true;
                    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                        Clock::now() - SentAt);
                    // The capture can take two seconds, and the main loop must be able to answer
                    // meanwhile. Before the first answer LoopThread is 0, so the report has no
                    // stack.
                    lock.unlock();
                    const std::int64_t tid = LoopThread.load();
                    if (TCrashReporter::WriteFreezeReport(tid, elapsed, CaptureBacktrace(tid)))
                        ++Reports;
                    lock.lock();
                }
            }
            ++Checks;
            Wake.wait_for(lock, interval);
        }
        TCrashReporter::ForgetThread(TCrashReporter::CurrentThreadID());
    }
};

TFreezeWatchdog::TFreezeWatchdog(TPoster iPoster, std::chrono::milliseconds iTimeout)
    : fState(std::make_shared<TState>())
{
    fState->Poster = std::move(iPoster);
    fState->Timeout = std::max(iTimeout, std::chrono::milliseconds(0));
    // Started last, because Run reads Poster and Timeout straight away.
    fState->Thread = platformthread::StartGuardedThread(
        "freeze watch", [state = fState] { state->Run(state); });
}

TFreezeWatchdog::~TFreezeWatchdog()
{
    {
        std::lock_guard guard(fState->Lock);
        fState->Stop = true;
        fState->Wake.notify_all();
    }
    // Joined outside the lock, since Run has to take it again to see Stop.
    fState->Thread.join();
}

void TFreezeWatchdog::SetTimeout(std::chrono::milliseconds iTimeout)
{
    std::lock_guard guard(fState->Lock);
    fState->Timeout = std::max(iTimeout, std::chrono::milliseconds(0));
    // Without a new start, cutting 60 s to 5 s while a question is 10 s old would report a freeze
    // at once.
    fState->SentAt = Clock::now();
    fState->Wake.notify_all();
}

std::chrono::milliseconds TFreezeWatchdog::Timeout() const
{
    std::lock_guard guard(fState->Lock);
    return fState->Timeout;
}

void TFreezeWatchdog::Pause()
{
    std::lock_guard guard(fState->Lock);
    ++fState->PauseCount;
}

void TFreezeWatchdog::Resume()
{
    std::lock_guard guard(fState->Lock);
    // A Resume without a matching Pause is ignored, so the count never drops below zero.
    if (fState->PauseCount > 0 && --fState->PauseCount == 0)
        fState->SentAt = Clock::now(); // the time spent paused never counts
    fState->Wake.notify_all();
}

bool TFreezeWatchdog::Paused() const
{
    std::lock_guard guard(fState->Lock);
    return fState->PauseCount > 0;
}

void TFreezeWatchdog::NotifyAlive()
{
    std::lock_guard guard(fState->Lock);
    // The question stays open and Reported is untouched, so a freeze already reported is not
    // reported twice.
    fState->SentAt = Clock::now();
}

int TFreezeWatchdog::FreezeReports() const
{
    return fState->Reports.load();
}

std::int64_t TFreezeWatchdog::Checks() const
{
    return fState->Checks.load();
}

TFreezeWatchdog::TPoster TFreezeWatchdog::QtMainLoopPoster()
{
    // The queued connection makes the job run on the application object's thread; a direct call
    // would let the watchdog answer itself.
    return [](std::function<void()> iJob) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(iJob), Qt::QueuedConnection);
    };
}
