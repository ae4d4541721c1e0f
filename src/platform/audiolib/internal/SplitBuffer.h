#pragma once

// TSplitBuffer: the buffer that the split streams of one source share. It keeps the
// newest frames read from the source (the split buffer length); each split reads from
// it at its own position, and a split that is not a slave reads the source when it
// needs data beyond the newest frame. A split that falls further behind than the
// buffer reaches loses what was overwritten.
//
// Threads. Splits are pulled on their readers' threads (a device mix, a recorder's
// pull thread, the silent clock), so the buffer has a lock; it is held only to copy
// frames and to pull the source. A real-time pull only tries the lock and delivers
// nothing for that block when it is busy. Created by SplitStreamCreate (normal thread),
// kept alive by its splits.

#include "platform/audiolib/AudioLib.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audiolib {

class TChannel;

class TSplitBuffer {
public:
    // The buffer of a source, made on first use. // any thread but the audio thread
    static std::shared_ptr<TSplitBuffer> Of(const std::shared_ptr<TChannel>& iSource);
    static std::shared_ptr<TSplitBuffer> Find(THandle iSource);

    TSplitBuffer(std::shared_ptr<TChannel> iSource, std::int64_t iCapacityFrames);

    const std::shared_ptr<TChannel>& Source() const { return fSource; }

    // A split's reading position: where a new split starts.
    std::int64_t NewestFrame();
    // Reads up to iFrames frames for a split at ioPosition (source frames) through
    // iMap (the source channel of each output channel; empty: all). Returns the frames
    // delivered; sets oEnded when the source has ended and the split has read all of
    // it, oStalled when nothing is there for now. // the split's pulling thread
    // ioGeneration: the reset generation the split has seen (ResetAll moves every split
    // to the newest frame).
    int Read(std::int64_t& ioPosition, std::uint64_t& ioGeneration, const std::vector<int>& iMap,
        bool iSlave, float* oBuffer, int iFrames, bool iRealTime, bool& oEnded, bool& oStalled);
    // Frames buffered ahead of a position, and in all.
    std::int64_t AvailableFrom(std::int64_t iPosition);
    std::int64_t Buffered();
    // The position iBehind frames behind the newest frame, as far as the buffer reaches.
    std::int64_t PositionBehind(std::int64_t iBehind);
    void ResetAll();
    // The source's handle was freed: it is not read any more (waits for a read in
    // progress); the splits end after the buffered data.
    void CloseSource();
    std::uint64_t Generation();

private:
    std::int64_t Oldest() const { return std::max<std::int64_t>(0, fWrite - fCapacity); }
    void Fill(std::int64_t iFrames, bool iRealTime);

    std::shared_ptr<TChannel> fSource;
    int fChannels;
    std::int64_t fCapacity;
    std::mutex fMutex;
    std::vector<float> fData;
    std::int64_t fWrite = 0; // frames read from the source
    bool fEnded = false;
    std::uint64_t fGeneration = 0;
};

} // namespace audiolib
