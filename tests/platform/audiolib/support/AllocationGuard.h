#pragma once

// An allocation guard for the allocation tests: AllocationGuard.cpp replaces malloc,
// calloc, realloc and the global operator new with versions that count every call made
// on a thread while a TAllocationGuard lives on it. A program that uses the guard
// compiles AllocationGuard.cpp in as one of its own sources (never through a library
// the linker may skip), and exactly once, as a replaced operator new must be.

namespace audiolibtest {

class TAllocationGuard {
public:
    // Resets the count and starts counting on the calling thread.
    TAllocationGuard();
    // Stops counting on the calling thread.
    ~TAllocationGuard();
    TAllocationGuard(const TAllocationGuard&) = delete;
    TAllocationGuard& operator=(const TAllocationGuard&) = delete;

    // The allocations counted since the guard was made.
    int Count() const;
};

} // namespace audiolibtest
