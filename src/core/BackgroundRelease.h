#pragma once

// Lets go of large structures (a list of 100,000 records) on a thread of its own at the
// lowest priority, so that the thread that drops them (the main thread between one list
// and the next) does not wait for their memory to be freed: the freeing runs on another
// core, or when the core is idle. One structure at a time is freed there: while one still
// is, the next is freed on the caller, so what waits to be freed never exceeds one
// structure however fast they come. The thread lives as long as the process and is never
// waited for: what it has not freed at the exit goes with the process. Any thread; what is
// handed over must not need the thread that made it to end.

#include <memory>

class TBackgroundRelease {
public:
    // The one of the process.
    static TBackgroundRelease& Instance();

    // Drops iValue: on the release thread when it is free, else here.
    void Release(std::shared_ptr<void> iValue);

    // Waits until nothing handed over is left unfreed (for tests and benchmarks).
    void WaitIdle();

    TBackgroundRelease(const TBackgroundRelease&) = delete;
    TBackgroundRelease& operator=(const TBackgroundRelease&) = delete;

private:
    TBackgroundRelease();
    ~TBackgroundRelease();
    struct TState;
    std::shared_ptr<TState> fState;
};
