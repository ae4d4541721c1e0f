#pragma once

// A lock-wait probe for the real-time tests, beside the allocation guard: LockProbe.cpp
// replaces the calls that can wait for another thread (pthread_mutex_lock and its timed
// forms, the read-write lock's read and write locks, the condition variable's waits)
// with versions that count every call made on a thread while a TLockProbe lives on it.
// A try-lock is no wait and is not counted. std::mutex, std::recursive_mutex,
// std::shared_mutex and std::condition_variable all end in these calls. A program that
// uses the probe compiles LockProbe.cpp in as one of its own sources, exactly once.

#include <cstdint>
#include <string>

namespace audiolibtest {

class TLockProbe {
public:
    // Resets the count and starts counting on the calling thread.
    TLockProbe();
    // Stops counting on the calling thread.
    ~TLockProbe();
    TLockProbe(const TLockProbe&) = delete;
    TLockProbe& operator=(const TLockProbe&) = delete;

    // The calls counted since the probe was made.
    int Count() const;
    // Where the first few counted calls came from (call stacks by symbol), for a failure
    // message: a frame without a symbol as the object's file and the offset in it, for
    // addr2line -f -C -e <file> <offset>. Call it after the counted work.
    std::string Where() const;
};

} // namespace audiolibtest
