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
    std::unique_lock guard(fGuard);
    auto isFree = [this] { return fOwner.load(std::memory_order_relaxed) == std::thread::id(); };
    if (!isFree()) {
        ++fWaiters;
        const bool taken = iTimeout == INFINITE_TIMEOUT
            ? (fFree.wait(guard, isFree), true)
            : fFree.wait_for(guard, std::chrono::milliseconds(iTimeout), isFree);
        --fWaiters;
        if (!taken)
            return false;
    }
    fOwner.store(self, std::memory_order_relaxed);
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
    std::unique_lock guard(fGuard);
    fOwner.store(std::thread::id(), std::memory_order_relaxed);
    const bool waited = fWaiters > 0;
    guard.unlock();
    if (waited)
        fFree.notify_one();
}
