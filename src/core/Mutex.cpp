#include "core/Mutex.h"

#include "core/RuntimeExceptions.h"

#include <chrono>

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
    // Owner and waiter count are sequentially consistent: a waiter counts itself before it
    // tries, and a release clears the owner before it looks for waiters, so one of the two
    // sees the other and no wake-up is lost.
    auto take = [this, self] {
        std::thread::id none;
        return fOwner.compare_exchange_strong(none, self);
    };
    if (!take()) {
        std::unique_lock guard(fGuard);
        ++fWaiters;
        const bool taken = iTimeout == INFINITE_TIMEOUT
            ? (fFree.wait(guard, take), true)
            : fFree.wait_for(guard, std::chrono::milliseconds(iTimeout), take);
        --fWaiters;
        if (!taken)
            return false;
    }
    fCount = 1;
    return true;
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
    // The waiter holds the guard from its try until it sleeps: taking the guard here makes
    // the notification reach it asleep.
    {
        std::lock_guard guard(fGuard);
    }
    fFree.notify_one();
}
