#pragma once

// The layer's clock: what devices without hardware time (the silent device, the
// manual-clock device) and timed waits of the layer run on. Real by default; tests put
// in a TManualClock and advance it by hand, so that time-driven behaviour runs faster
// than real time and without timing in the tests.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace audiolib {

class TClock {
public:
    virtual ~TClock() = default;
    // Nanoseconds since an arbitrary start; never goes back. // any thread, audio thread too
    virtual std::int64_t Now() const = 0;
    // Returns once Now() >= iTime, or when Interrupt was called. // not the audio thread
    virtual void WaitUntil(std::int64_t iTime) = 0;
    // Wakes every WaitUntil. // any thread
    virtual void Interrupt() = 0;
};

class TRealClock : public TClock {
public:
    std::int64_t Now() const override;
    void WaitUntil(std::int64_t iTime) override;
    void Interrupt() override;

private:
    std::mutex fMutex;
    std::condition_variable fCondition;
    std::uint64_t fInterrupts = 0;
};

class TManualClock : public TClock {
public:
    explicit TManualClock(std::int64_t iStart = 0);
    std::int64_t Now() const override;
    void WaitUntil(std::int64_t iTime) override;
    void Interrupt() override;
    // Moves the time on and wakes the waits that are due.
    void Advance(std::int64_t iNanoseconds);
    void AdvanceMilliseconds(std::int64_t iMilliseconds) { Advance(iMilliseconds * 1000000); }
    // How many WaitUntil calls have looked at the time since it last moved (or since the
    // last Interrupt) and wait on: a test that moves the time short of a wait's end sees
    // the wait go on once this comes back to the number of waiters. // any thread
    int WaitsOnAtNow() const;

private:
    mutable std::mutex fMutex;
    std::condition_variable fCondition;
    std::int64_t fNow;
    std::uint64_t fInterrupts = 0;
    // Goes up with every move of the time and every Interrupt.
    std::uint64_t fEpoch = 0;
    int fWaitsOnAtNow = 0;
};

// The layer's clock (a TRealClock until SetClock). // any thread
std::shared_ptr<TClock> GetClock();
void SetClock(std::shared_ptr<TClock> iClock);

} // namespace audiolib
