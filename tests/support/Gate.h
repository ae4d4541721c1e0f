#pragma once

// A gate that a handler waits at until the test opens it. The waits are bounded (20 s),
// so a test that never opens it fails instead of hanging.

#include <chrono>
#include <condition_variable>
#include <mutex>

class TGate {
public:
    void Open()
    {
        {
            std::lock_guard guard(fLock);
            fOpen = true;
        }
        fCondition.notify_all();
    }
    // Marks the gate entered and waits until it is open; false when the wait timed out.
    bool Wait()
    {
        std::unique_lock lock(fLock);
        fEntered = true;
        fCondition.notify_all();
        return fCondition.wait_for(lock, kLimit, [this] { return fOpen; });
    }
    // Waits until a handler has reached the gate; false when the wait timed out.
    bool WaitEntered()
    {
        std::unique_lock lock(fLock);
        return fCondition.wait_for(lock, kLimit, [this] { return fEntered; });
    }

private:
    static constexpr std::chrono::seconds kLimit { 20 };
    std::mutex fLock;
    std::condition_variable fCondition;
    bool fOpen = false;
    bool fEntered = false;
};
