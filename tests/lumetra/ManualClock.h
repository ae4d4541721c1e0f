#pragma once

// A clock for the lumetra tests that moves only when the test advances it. It records each
// wait begun on it, so that a test can wait (with a bound) until the thread under test has
// come to rest on the clock, and read the time it waits for.

#include "Clock.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace lumetratest {

class TManualClock : public lumetra::TClock {
public:
    TTime Now() const override
    {
        std::lock_guard guard(fLock);
        return fNow;
    }

    bool WaitUntil(std::unique_lock<std::mutex>& ioLock, std::condition_variable& ioWake,
        TTime iDeadline, const std::function<bool()>& iStop) override
    {
        const TWaiter waiter { ioLock.mutex(), &ioWake };
        {
            std::lock_guard guard(fLock);
            fWaiters.push_back(waiter);
            fDeadline = iDeadline;
            ++fWaits;
        }
        fChanged.notify_all();
        ioWake.wait(ioLock, [&] { return iStop() || Now() >= iDeadline; });
        std::lock_guard guard(fLock);
        fWaiters.erase(std::find(fWaiters.begin(), fWaiters.end(), waiter));
        return iStop();
    }

    // Moves the clock on and wakes whoever waits on it.
    void Advance(TTime iBy)
    {
        std::vector<TWaiter> waiters;
        {
            std::lock_guard guard(fLock);
            fNow += iBy;
            waiters = fWaiters;
        }
        for (const TWaiter& waiter : waiters) {
            // Taken so that a waiter between its check and its wait does not miss this.
            std::lock_guard guard(*waiter.Lock);
            waiter.Wake->notify_all();
        }
    }

    // Waits up to 20 s until iCount waits in all have begun on the clock.
    bool AwaitWaits(int iCount)
    {
        std::unique_lock lock(fLock);
        return fChanged.wait_for(lock, std::chrono::seconds(20), [&] { return fWaits >= iCount; });
    }
    int Waits() const
    {
        std::lock_guard guard(fLock);
        return fWaits;
    }
    // The time the last wait begun waits for.
    TTime Deadline() const
    {
        std::lock_guard guard(fLock);
        return fDeadline;
    }

private:
    struct TWaiter {
        std::mutex* Lock;
        std::condition_variable* Wake;
        bool operator==(const TWaiter&) const = default;
    };

    mutable std::mutex fLock;
    std::condition_variable fChanged;
    TTime fNow { 0 };
    TTime fDeadline { 0 };
    int fWaits = 0;
    std::vector<TWaiter> fWaiters;
};

} // namespace lumetratest
