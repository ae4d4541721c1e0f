#pragma once

// The freeze watchdog: a thread of its own ("FreezeWatchdog") that asks the main loop
// to answer and writes a freeze report through TCrashReporter when no answer came
// within the freeze time-out. One report per freeze; once the loop answers again the
// watchdog re-arms.
//
// The question reaches the main loop through a poster: a function that queues a job on
// that loop (QtMainLoopPoster queues it on the Qt event loop of the application). The
// job only records the answer; the poster must never run it on another thread. The
// first answer tells the watchdog which thread the loop runs on; for the report it asks
// that thread for its stack with a real-time signal.
//
// Long work on the main thread that is known to block (a big import, a start-up step)
// brackets itself with Pause/Resume or a TFreezePause; pauses nest, and the time spent
// paused never counts. All methods may be called from any thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class TFreezeWatchdog {
public:
    using TPoster = std::function<void(std::function<void()> iJob)>;

    TFreezeWatchdog(TPoster iPoster, std::chrono::milliseconds iTimeout);
    ~TFreezeWatchdog();
    TFreezeWatchdog(const TFreezeWatchdog&) = delete;
    TFreezeWatchdog& operator=(const TFreezeWatchdog&) = delete;

    // Changes the time-out; zero switches the check off.
    void SetTimeout(std::chrono::milliseconds iTimeout);
    std::chrono::milliseconds Timeout() const;
    void Pause();
    void Resume();
    bool Paused() const;
    // The main thread is busy, not hung: the time it has not answered starts anew.
    void NotifyAlive();
    // How many freeze reports were written, and how often the watchdog has looked.
    int FreezeReports() const;
    std::int64_t Checks() const;

    // Queues jobs on the application's Qt event loop.
    static TPoster QtMainLoopPoster();

private:
    struct TState;
    std::shared_ptr<TState> fState;
};

class TFreezePause {
public:
    explicit TFreezePause(TFreezeWatchdog* iWatchdog)
        : fWatchdog(iWatchdog)
    {
        if (fWatchdog)
            fWatchdog->Pause();
    }
    ~TFreezePause()
    {
        if (fWatchdog)
            fWatchdog->Resume();
    }
    TFreezePause(const TFreezePause&) = delete;
    TFreezePause& operator=(const TFreezePause&) = delete;

private:
    TFreezeWatchdog* fWatchdog;
};
