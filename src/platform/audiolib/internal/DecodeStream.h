#pragma once

// TDecodeStream: a channel over a TDecoder (file, user procedures or internet address).
//
// Two ways to be fed:
// - direct (at creation): the pull decodes, on the pulling thread, with whatever reads
//   the decoder needs. For analysis, rendering and encoding, never for an audio thread.
// - read-ahead (EnableReadAhead; PrepareRealTime, done by the mixer or device that
//   plays the stream, not by an offline mixer): the stream's own reader thread
//   (StreamReader.h) decodes ahead into a ring of about two seconds and the pull only
//   copies from it; the pull wakes
//   the reader when the ring is half empty. A real-time pull never decodes: without
//   read-ahead it delivers nothing. An empty ring is a stall (Stall sync) for a
//   real-time pull; a pull off the audio thread waits for the reader instead. A seek clears
//   what was read ahead; the pull delivers nothing until the worker has decoded from
//   the new position (a real-time pull, at a start too, until the ring holds a
//   prebuffer of half a second or the end, so that a reader that a loaded machine
//   keeps waiting does not stall the stream right after its first block), unless the
//   position is the seek hint (SetSeekHint): the worker
//   keeps half a second decoded from there, which the pull plays while the worker
//   catches up, so that loops and cue-mode repeats jump without a gap.

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Decoder.h"
#include "platform/audiolib/internal/SampleRing.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace audiolib {

class TStreamReader;

class TDecodeStream : public TChannel {
public:
    TDecodeStream(std::unique_ptr<TDecoder> iDecoder, std::uint32_t iFlags, QString iFileName);
    ~TDecodeStream() override;

    std::uint32_t Type() const override { return fDecoder->Type(); }
    QString FileName() const override { return fFileName; }
    std::int64_t LengthFrames() const override { return fDecoder->Length(); }
    QByteArray Tags(TTagType iType) override { return fDecoder->Tags(iType); }
    TErrorCode EndError() const override { return fDecoder->EndError(); }

    // Switches between the two ways of feeding. // any thread but the audio thread
    void EnableReadAhead();
    void PrepareRealTime() override;
    void DisableReadAhead();
    bool IsReadAhead() const;
    void CloseSource() override;

    // The position a seek will go to (a loop start, the cue-mode position); -1 for
    // none. // any thread but the audio thread
    void SetSeekHint(std::int64_t iFrame);
    // The worker has decoded the hint's half second.
    bool SeekHintReady() const { return fHintCount.load(std::memory_order_acquire) > 0; }

    // One round of the worker: fills the ring; true when there is more to do.
    // // read-ahead worker thread
    bool WorkerStep();
    // The reader has done what it can for the position the stream stands at: it filled
    // the ring, which is still above the mark that wakes it, or reached the stream's end
    // (and the seek hint's half second is decoded). True without read-ahead. For tests
    // that drive a clock of their own. // any thread
    bool ReadAheadFilled() const;

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;
    bool SeekSource(std::int64_t iFrame, TErrorCode& oError) override;
    void AfterPull() override;

private:
    int ReadRing(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled);
    void RequestSeek(std::int64_t iTarget, bool iPrebuffer);
    void FillHint();
    void WakeReader(); // channel lock held
    void PutEnd(std::uint32_t iGeneration); // producer
    void Settle(std::uint32_t iGeneration, bool iEnded); // producer
    void NotifyData(); // producer
    void WaitForData(); // consumer, off the audio thread

    std::unique_ptr<TDecoder> fDecoder;
    QString fFileName;
    std::int64_t fMetaCountdown = 0;

    // Read-ahead. The consumer side lives under the channel lock, the producer side
    // under fWorkerMutex.
    bool fReadAhead = false;
    std::atomic<bool> fReadAheadShared { false };
    std::unique_ptr<TStreamReader> fReader; // created under the channel lock
    std::mutex fDataMutex;
    std::condition_variable fDataReady;
    std::atomic<int> fDataWaiters { 0 };
    std::atomic<bool> fWorkerEndedShared { false }; // the reader has nothing left to read
    TSampleRing fRing;
    std::atomic<std::uint32_t> fSeekGeneration { 0 };
    std::atomic<std::int64_t> fSeekTarget { 0 };
    std::atomic<bool> fMetaChanged { false };
    std::uint32_t fWantedGeneration = 0; // consumer
    std::uint32_t fChunkGeneration = 0; // consumer
    std::int64_t fChunkLeft = 0; // consumer, frames
    bool fSeekWaiting = false; // consumer
    bool fPrebuffering = false; // consumer: the real-time pull waits for the prebuffer
    bool fLiveDry = false; // consumer: a live stream found no data after its wait
    std::mutex fWorkerMutex;
    std::uint32_t fWorkerGeneration = 0; // producer
    bool fWorkerEnded = false; // producer
    std::vector<float> fScratch; // producer
    // The generation (plus one, shifted left) the worker last had nothing more to do
    // for, with bit 0 set when that was because the stream ended; 0 for none.
    std::atomic<std::uint64_t> fSettled { 0 };

    // Seek hint: written under both locks (read under either), filled by the worker.
    std::vector<float> fHint;
    std::int64_t fHintFrame = -1;
    std::atomic<int> fHintCount { -1 }; // frames decoded; 0 pending, -1 none
    bool fServingHint = false; // consumer
    int fHintOffset = 0; // consumer
    int fHintServe = 0; // consumer
};

// How many live channels read ahead, and how many of them have filled their ring
// (ReadAheadFilled). // any thread
struct TReadAheadFill {
    int Streams = 0;
    int Filled = 0;
    // At least iStreams read ahead, and every one has filled its ring.
    bool All(int iStreams) const { return Streams >= iStreams && Filled == Streams; }
};
TReadAheadFill ReadAheadFill();

} // namespace audiolib
