/*
 * Supplies the audio layer's time, from the steady clock or from a value moved by hand, and lets
 * threads sleep until a given moment. Both clocks wait on a condition variable and notice an
 * interrupt by comparing a counter with the value it had when the wait began. One shared clock,
 * behind a mutex of its own, can be fetched or replaced.
 */
#include "platform/audiolib/Clock.h"

#include <atomic>
#include <chrono>

namespace audiolib {

std::int64_t TRealClock::Now() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TRealClock::WaitUntil(std::int64_t iTime)
{
    std::unique_lock lock(fMutex);
    // The count is taken as the wait begins, so an interrupt that came earlier is not remembered
    // and does not end this wait.
    const std::uint64_t interrupts = fInterrupts;
    const auto deadline = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(iTime));
    fCondition.wait_until(lock, deadline, [&] { return fInterrupts != interrupts; });
}

void TRealClock::Interrupt()
{
    {
        std::lock_guard lock(fMutex);
        ++fInterrupts;
    }
    fCondition.notify_all();
}

TManualClock::TManualClock(std::int64_t iStart)
    : fNow(iStart)
{
}

std::int64_t TManualClock::Now() const
{
    std::lock_guard lock(fMutex);
    return fNow;
}

void TManualClock::WaitUntil(std::int64_t iTime)
{
    std::unique_lock lock(fMutex);
    const std::uint64_t interrupts = fInterrupts;
    bool counted = false;
    std::uint64_t seen = 0;
    fCondition.wait(lock, [&] {
        const bool done = fNow >= iTime || fInterrupts != interrupts;
        if (done) {
            // A new epoch starts the count again at 0, so a wait takes itself off only if it was
            // counted in the current one; otherwise the count would fall below 0.
            if (counted && seen == fEpoch)
                --fWaitsOnAtNow;
        } else if (!counted || seen != fEpoch) {
            counted = true;
            seen = fEpoch;
            ++fWaitsOnAtNow;
        }
        return done;
    });
}

void TManualClock::Interrupt()
{
    {
        std::lock_guard lock(fMutex);
        ++fInterrupts;
        ++fEpoch;
        fWaitsOnAtNow = 0;
    }
    fCondition.notify_all();
}

void TManualClock::Advance(std::int64_t iNanoseconds)
{
    {
        std::lock_guard lock(fMutex);
        fNow += iNanoseconds > 0 ? iNanoseconds : 0;
        ++fEpoch;
        fWaitsOnAtNow = 0;
    }
    fCondition.notify_all();
}

int TManualClock::WaitsOnAtNow() const
{
    std::lock_guard lock(fMutex);
    return fWaitsOnAtNow;
}

namespace {
    std::mutex gClockMutex;
    std::shared_ptr<TClock>& ClockSlot()
    {
        static std::shared_ptr<TClock> clock = std::make_shared<TRealClock>();
        return clock;
    }
} // namespace

std::shared_ptr<TClock> GetClock()
{
    std::lock_guard lock(gClockMutex);
    return ClockSlot();
}

void SetClock(std::shared_ptr<TClock> iClock)
{
    std::lock_guard lock(gClockMutex);
    // A null pointer puts a fresh real clock in. Threads that fetched the old clock keep it alive
    // and go on waiting on it.
    ClockSlot() = iClock ? std::move(iClock) : std::make_shared<TRealClock>();
}

} // namespace audiolib
