#pragma once

// TKeepAlive: calls its send function at once and then every ten seconds on its clock, on
// a thread of its own, until it is stopped. The times are counted from the start (no drift
// from the time each send takes); after a late wake-up (a suspended machine, a clock moved
// far on) it sends once and goes on from the next time on that grid.
//
// Threads: Start and Stop from one thread; the send function runs on the keep-alive's
// thread, with no lock held.

#include "Clock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lumetra {

class TKeepAlive {
public:
    static constexpr std::chrono::seconds kInterval { 10 };

    TKeepAlive(TClock& iClock, std::function<void()> iSend);
    // Stops the thread.
    ~TKeepAlive();
    TKeepAlive(const TKeepAlive&) = delete;
    TKeepAlive& operator=(const TKeepAlive&) = delete;

    void Start();
    // Wakes the thread and joins it: returns without waiting for the next send.
    void Stop();

private:
    void Run();

    TClock& fClock;
    std::function<void()> fSend;
    std::mutex fLock;
    std::condition_variable fWake;
    bool fStop = false; // guarded by fLock
    std::thread fThread;
};

} // namespace lumetra
