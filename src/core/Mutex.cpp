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
    std::unique_lock guard(fGuard);
    if (fOwner == self) {
        ++fCount;
        return true;
    }
    auto isFree = [this] { return fOwner == std::thread::id(); };
    if (iTimeout == INFINITE_TIMEOUT)
        fFree.wait(guard, isFree);
    else if (!fFree.wait_for(guard, std::chrono::milliseconds(iTimeout), isFree))
        return false;
    fOwner = self;
    fCount = 1;
    return true;
}

bool TMutex::TryLock()
{
    return LockWithTimeout(0);
}

void TMutex::Unlock()
{
    std::unique_lock guard(fGuard);
    if (fOwner != std::this_thread::get_id())
        throw ESyncObjectException(QStringLiteral("Object lock not owned"));
    if (--fCount == 0) {
        fOwner = std::thread::id();
        guard.unlock();
        fFree.notify_one();
    }
}
