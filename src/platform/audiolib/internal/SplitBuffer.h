#pragma once

// TSplitBuffer: the buffer that the split streams of one source share. It keeps the
// newest frames read from the source (the split buffer length); each split reads from
// it at its own position, and a split that is not a slave reads the source when it
// needs data beyond the newest frame. A split that falls further behind than the
// buffer reaches loses what was overwritten.
//
// Threads. Splits are pulled on their readers' threads (a device mix, a recorder's
// pull thread, the silent clock). Reading takes no lock: the ring is written by one
// filler at a time and published through the write count, and a reader checks after its
// copy that the filler has not overwritten what it copied (what it lost counts as lost).
// Filling, the pull of the source, is one split at a time: a real-time pull only tries
// the fill lock and takes what is there when another split is filling. A split that
// pulls in real time and is no slave is the buffer's clock: while it keeps pulling, a
// split that is not pulled in real time waits for its data instead of pulling the source
// itself, so the two never compete for the source; once the clock has not read for half a
// second (its device stood still or closed), such a split pulls the source itself until the
// clock reads again. Created by SplitStreamCreate (normal
// thread), kept alive by its splits.

#include "platform/audiolib/AudioLib.h"

#include <atomic>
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
    std::int64_t Oldest() const;
    // Where a split that fell behind goes on: half a buffer behind the newest frame.
    std::int64_t ResumePosition() const;
    // Pulls the source until iTarget frames were written (or it has no more for now).
    // Under fFillMutex.
    void FillTo(std::int64_t iTarget, bool iRealTime);
    // A reader that is not real-time waits while the real-time clock keeps filling,
    // until iPosition has iFrames frames ahead of it; false when the clock went quiet.
    bool WaitForClock(std::int64_t iPosition, std::int64_t iFrames);
    // The steady clock in nanoseconds. // any thread, the audio thread too
    static std::int64_t ClockNow();
    // Copies iFrames frames from iPosition through iMap; the frames at the start that a
    // fill overwrote meanwhile are dropped. Returns the frames copied and moves ioPosition.
    int Copy(std::int64_t& ioPosition, const std::vector<int>& iMap, float* oBuffer, int iFrames);

    std::shared_ptr<TChannel> fSource;
    int fChannels;
    std::int64_t fCapacity;
    std::mutex fFillMutex; // one filler at a time
    std::vector<float> fData; // written and read through std::atomic_ref
    std::vector<float> fScratch; // the filler's
    std::atomic<std::int64_t> fWrite { 0 }; // frames read from the source and published
    std::atomic<std::int64_t> fWriting { 0 }; // the end of the frames being written
    std::atomic<bool> fEnded { false };
    std::atomic<std::uint64_t> fGeneration { 0 };
    // A real-time split that is no slave reads (the buffer's clock), and when it last did
    // (ClockNow).
    std::atomic<bool> fClock { false };
    std::atomic<std::int64_t> fClockRead { 0 };
};

} // namespace audiolib
