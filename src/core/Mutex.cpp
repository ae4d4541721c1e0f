#include "core/Mutex.h"

#include "core/RuntimeExceptions.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

// Sleeps while ioWord holds iSeen, at most iWait (null: without a limit); any wake-up,
// time-out or signal returns, and the caller looks again.
void FutexWait(std::atomic<std::uint32_t>& ioWord, std::uint32_t iSeen, const timespec* iWait)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&ioWord), FUTEX_WAIT_PRIVATE, iSeen, iWait,
        nullptr, 0);
}

void FutexWakeOne(std::atomic<std::uint32_t>& ioWord)
{
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&ioWord), FUTEX_WAKE_PRIVATE, 1, nullptr,
        nullptr, 0);
}

} // namespace

void TMutex::Lock()
{
    LockWithTimeout(INFINITE_TIMEOUT);
}

bool TMutex::LockWithTimeout(std::uint32_t iTimeout)
{
    const auto self = std::this_thread::get_id();
    if (fOwner.load(std::memory_order_relaxed) == self) {
        ++fCount;
        return true;
    }
    std::thread::id none;
    if (!fOwner.compare_exchange_strong(none, self) && !Wait(iTimeout))
        return false;
    fCount = 1;
    return true;
}

bool TMutex::Wait(std::uint32_t iTimeout)
{
    using TClock = std::chrono::steady_clock;
    const auto self = std::this_thread::get_id();
    auto take = [this, self] {
        std::thread::id none;
        return fOwner.compare_exchange_strong(none, self);
    };
    if (iTimeout == 0)
        return false;
    const bool limited = iTimeout != INFINITE_TIMEOUT;
    const TClock::time_point deadline
        = limited ? TClock::now() + std::chrono::milliseconds(iTimeout) : TClock::time_point();
    // Owner, waiter count and release word are sequentially consistent: a waiter counts
    // itself and reads the word before it tries, and a release clears the owner before it
    // looks for waiters and moves the word on before it wakes one. A waiter whose try failed
    // before a release either sees the word moved (and does not sleep) or is asleep when
    // the wake-up comes.
    ++fWaiters;
    bool taken = false;
    for (;;) {
        const std::uint32_t seen = fReleases.load();
        if (take()) {
            taken = true;
            break;
        }
        if (!limited) {
            FutexWait(fReleases, seen, nullptr);
            continue;
        }
        const auto left = deadline - TClock::now();
        if (left <= TClock::duration::zero())
            break;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait { static_cast<time_t>(ns / 1'000'000'000),
            static_cast<long>(ns % 1'000'000'000) };
        FutexWait(fReleases, seen, &wait);
    }
    --fWaiters;
    return taken;
}

bool TMutex::TryLock()
{
    return LockWithTimeout(0);
}

void TMutex::Unlock()
{
    if (fOwner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        throw ESyncObjectException(QStringLiteral("Object lock not owned"));
    if (--fCount > 0)
        return;
    fOwner.store(std::thread::id());
    if (fWaiters.load() == 0)
        return;
    ++fReleases;
    FutexWakeOne(fReleases);
}
