#pragma once

// TFXParameters: the hand-over of an effect's parameter record from the threads that
// set it to the audio thread. Set stores the record as the effect's current one and
// queues it; the audio thread takes the newest queued record at the start of a block.
// Neither side waits for the other: the setters share a mutex of their own that the
// audio thread never takes, and the queue is bounded (a full queue refuses the record,
// which is the setter's error to report).

#include "platform/audiolib/internal/CommandQueue.h"

#include <mutex>

namespace audiolib {

template <class T> class TFXParameters {
public:
    explicit TFXParameters(const T& iInitial = T {})
        : fLatest(iInitial)
    {
    }

    // Any thread but the audio thread. False when the queue is full.
    bool Set(const T& iValue)
    {
        std::lock_guard lock(fMutex);
        if (!fQueue.Push(iValue))
            return false;
        fLatest = iValue;
        return true;
    }

    // The record last set. Any thread but the audio thread.
    T Get() const
    {
        std::lock_guard lock(fMutex);
        return fLatest;
    }

    // Audio thread: the newest record queued since the last call, if any.
    bool Take(T& oValue)
    {
        bool any = false;
        while (fQueue.Pop(oValue))
            any = true;
        return any;
    }

private:
    mutable std::mutex fMutex;
    T fLatest;
    TCommandQueue<T, 16> fQueue;
};

} // namespace audiolib
