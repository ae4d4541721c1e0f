#pragma once

// TFXParameters: the hand-over of an effect's parameter record from the threads that
// set it to the audio thread, as a triple buffer: Set stores the record as the effect's
// current one and publishes it; the audio thread takes the newest published record at
// the start of a block, and records it never saw are simply passed over. Neither side
// waits for the other or fails: the setters share a mutex of their own that the audio
// thread never takes, and publishing and taking are one atomic exchange each.

#include <array>
#include <atomic>
#include <mutex>

namespace audiolib {

template <class T> class TFXParameters {
public:
    explicit TFXParameters(const T& iInitial = T {})
        : fLatest(iInitial)
    {
    }

    // Any thread but the audio thread.
    bool Set(const T& iValue)
    {
        std::lock_guard lock(fMutex);
        fLatest = iValue;
        fSlots[fBack] = iValue;
        fBack = fMiddle.exchange(fBack | kFresh, std::memory_order_acq_rel) & kIndex;
        return true;
    }

    // The record last set. Any thread but the audio thread.
    T Get() const
    {
        std::lock_guard lock(fMutex);
        return fLatest;
    }

    // Audio thread: the newest record published since the last call, if any.
    bool Take(T& oValue)
    {
        if ((fMiddle.load(std::memory_order_acquire) & kFresh) == 0)
            return false;
        fFront = fMiddle.exchange(fFront, std::memory_order_acq_rel) & kIndex;
        oValue = fSlots[fFront];
        return true;
    }

private:
    static constexpr unsigned kIndex = 3;
    static constexpr unsigned kFresh = 4;

    mutable std::mutex fMutex;
    T fLatest;
    std::array<T, 3> fSlots {};
    unsigned fBack = 0; // the setters' slot (under fMutex)
    std::atomic<unsigned> fMiddle { 1 }; // the published slot, with kFresh when not taken
    unsigned fFront = 2; // the audio thread's slot
};

} // namespace audiolib
