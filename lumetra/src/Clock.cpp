/*
 * Provides the shared monotonic clock and hands its timed waits to the condition variable, whose
 * predicate form copes with spurious wake-ups.
 */
#include "Clock.h"

namespace lumetra {

namespace {

    class TSteadyClock : public TClock {
    public:
        TTime Now() const override { return std::chrono::steady_clock::now().time_since_epoch(); }

        bool WaitUntil(std::unique_lock<std::mutex>& ioLock, std::condition_variable& ioWake,
            TTime iDeadline, const std::function<bool()>& iStop) override
        {
            // iDeadline counts from the steady clock's epoch, as Now does, so it converts
            // directly.
            const std::chrono::steady_clock::time_point deadline(
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(iDeadline));
            return ioWake.wait_until(ioLock, deadline, iStop);
        }
    };

} // namespace

TClock& TClock::Steady()
{
    static TSteadyClock clock;
    return clock;
}

} // namespace lumetra
