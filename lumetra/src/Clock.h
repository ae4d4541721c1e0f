#pragma once

// TClock: the clock that a session's timed work waits on. The library uses the system's
// steady clock; a test gives a clock that it moves by hand, so that ten seconds of the
// keep-alive pass without waiting for them.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace lumetra {

class TClock {
public:
    // A time on the clock: how long after the clock's own start.
    using TTime = std::chrono::nanoseconds;

    virtual ~TClock() = default;

    virtual TTime Now() const = 0;
    // Waits on ioWake, with ioLock held on entry and on return, until the clock reaches
    // iDeadline or iStop holds (iStop is read under ioLock, and whoever makes it true
    // notifies ioWake). Returns whether iStop held.
    virtual bool WaitUntil(std::unique_lock<std::mutex>& ioLock, std::condition_variable& ioWake,
        TTime iDeadline, const std::function<bool()>& iStop)
        = 0;

    // The system's steady clock.
    static TClock& Steady();
};

} // namespace lumetra
