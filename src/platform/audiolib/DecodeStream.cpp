/*
 * Turns a decoder into a channel that can be pulled, either decoding inside the pull or reading
 * about two seconds ahead through a ring. With read-ahead, WorkerStep decodes under fWorkerMutex
 * and writes chunks headed by a seek generation and a frame count, while ReadRing takes them out
 * without that mutex. A seek only empties the ring and raises the generation; the worker then
 * moves the decoder, and chunks of an older generation are skipped. Samples kept for one hinted
 * position can play while the decoder moves to the place after them. Where both mutexes are
 * needed, fLock is taken before fWorkerMutex.
 */
#include "platform/audiolib/DecodeStream.h"

#include "platform/audiolib/ReadAheadWorker.h"

#include <algorithm>
#include <cstring>

namespace audiolib {

namespace {

    constexpr int kBlockFrames = 4096;
    constexpr double kRingSeconds = 2.0;
    constexpr std::size_t kHeader = 2; // floats: generation, frame count
    constexpr std::int32_t kEndMarker = -1; // frame count of the chunk that ends a stream
    constexpr double kMetaPollSeconds = 0.5;
    constexpr double kHintSeconds = 0.5;

    void PutHeader(float* oHeader, std::uint32_t iGeneration, std::int32_t iFrames)
    {
        // The bit patterns are copied, not converted: a float holds every whole number exactly
        // only up to 2^24, and the generation may go beyond that.
        std::memcpy(&oHeader[0], &iGeneration, 4);
        std::memcpy(&oHeader[1], &iFrames, 4);
    }

} // namespace

TDecodeStream::TDecodeStream(
    std::unique_ptr<TDecoder> iDecoder, std::uint32_t iFlags, QString iFileName)
    : TChannel(iDecoder->Rate(), iDecoder->Channels(), iFlags)
    , fDecoder(std::move(iDecoder))
    , fFileName(std::move(iFileName))
{
}

TDecodeStream::~TDecodeStream()
{
    TReadAheadWorker::Instance().Remove(this);
    // WorkerStep holds this mutex while it runs, so taking it waits for a step in progress before
    // the members go.
    std::lock_guard lock(fWorkerMutex);
}

void TDecodeStream::EnableReadAhead()
{
    std::lock_guard lock(fLock);
    if (fReadAhead)
        return;
    {
        std::lock_guard worker(fWorkerMutex);
        if (fRing.Capacity() == 0) {
            const auto frames = static_cast<std::size_t>(kRingSeconds * Rate());
            // At 48000 Hz in stereo this asks for 96000 * 2 + 64 = 192064 floats. The lower bound
            // of four blocks takes over below 8192 Hz.
            fRing.Allocate(std::max<std::size_t>(frames, 4 * kBlockFrames) * Channels() + 64);
            fScratch.resize(static_cast<std::size_t>(kBlockFrames) * Channels());
        }
        fRing.Reset();
        fChunkLeft = 0;
        fSeekWaiting = true; // the first fill is no stall
        // Worker and consumer start on the same generation, so the first step makes no seek and
        // decodes on from where the decoder stands.
        fWorkerGeneration = fWantedGeneration;
        fSeekGeneration.store(fWantedGeneration, std::memory_order_release);
        fWorkerEnded = false;
        fReadAhead = true;
    }
    TReadAheadWorker::Instance().Add(std::static_pointer_cast<TDecodeStream>(shared_from_this()));
}

void TDecodeStream::DisableReadAhead()
{
    std::lock_guard lock(fLock);
    if (!fReadAhead)
        return;
    TReadAheadWorker::Instance().Remove(this);
    std::lock_guard worker(fWorkerMutex);
    fReadAhead = false;
    fServingHint = false;
    fRing.Reset();
    fChunkLeft = 0;
    // The decoder ran ahead of what was delivered.
    const std::int64_t position = PositionFrames();
    if (fDecoder->Position() != position)
        fDecoder->Seek(position);
}

void TDecodeStream::CloseSource()
{
    std::lock_guard lock(fLock);
    TReadAheadWorker::Instance().Remove(this);
    std::lock_guard worker(fWorkerMutex); // waits for a read in progress
    fReadAhead = false;
    fServingHint = false;
    fRing.Reset();
    fChunkLeft = 0;
    fDecoder->Close();
}

bool TDecodeStream::IsReadAhead()
{
    std::lock_guard lock(fLock);
    return fReadAhead;
}

// One round of work: follow a new seek, fill a hint that was asked for, then top up the ring. A
// seek that arrives during the fill breaks it off after the current block and returns true, as
// there is more to do.
bool TDecodeStream::WorkerStep()
{
    std::lock_guard lock(fWorkerMutex);
    if (!fReadAhead)
        return false;
    const std::uint32_t generation = fSeekGeneration.load(std::memory_order_acquire);
    const std::size_t ch = Channels();
    float header[kHeader];
    if (generation != fWorkerGeneration) {
        fWorkerGeneration = generation;
        fWorkerEnded = false;
        if (!fDecoder->Seek(fSeekTarget.load(std::memory_order_acquire))) {
            fWorkerEnded = true;
            if (fRing.Free() < kHeader)
                return true; // try again once the consumer made room
            PutHeader(header, generation, kEndMarker);
            fRing.Write(header, kHeader);
            return false;
        }
    }
    if (fHintCount.load(std::memory_order_relaxed) == 0)
        FillHint();
    if (fWorkerEnded)
        return false;
    bool more = false;
    // Beyond a full chunk, room is kept for one more header, so that an end marker fits whenever
    // the fill ends: in stereo 4 + 8192 = 8196 floats.
    while (fRing.Free() >= 2 * kHeader + kBlockFrames * ch) {
        const int n = fDecoder->Decode(fScratch.data(), kBlockFrames);
        if (n > 0) {
            PutHeader(header, generation, n);
            fRing.Write(header, kHeader, fScratch.data(), static_cast<std::size_t>(n) * ch);
        }
        // A short block ends the stream. With 1000 frames left, a chunk of 1000 goes in and then a
        // header with -1; with none left, only the header with -1.
        if (n < kBlockFrames) {
            PutHeader(header, generation, kEndMarker);
            fRing.Write(header, kHeader);
            fWorkerEnded = true;
            break;
        }
        if (fSeekGeneration.load(std::memory_order_acquire) != generation) {
            more = true;
            break;
        }
    }
    if (fDecoder->PollMeta())
        fMetaChanged.store(true, std::memory_order_release);
    return more;
}

// Runs inside WorkerStep, under fWorkerMutex, and borrows the stream's one decoder. It leaves
// fHintCount other than 0 in every case, the number of frames decoded or -1 when nothing came, so
// the same hint is not tried again in the next round.
void TDecodeStream::FillHint()
{
    // The decoder goes to the hint and back to where the ring's data ends.
    const std::int64_t resume = fDecoder->Position();
    const bool ended = fDecoder->Ended();
    int count = -1;
    if (fDecoder->Seek(fHintFrame)) {
        count = fDecoder->Decode(fHint.data(), static_cast<int>(fHint.size() / Channels()));
        if (count <= 0)
            count = -1;
    }
    if (ended) {
        fDecoder->Seek(resume); // back at the end, ended again
    } else if (!fDecoder->Seek(resume)) {
        // Cannot go back: the ring's data ends where it stands.
        fWorkerEnded = true;
        float header[kHeader];
        PutHeader(header, fWorkerGeneration, kEndMarker);
        if (fRing.Free() >= kHeader)
            fRing.Write(header, kHeader);
    }
    // Released last, so that SeekSource, which reads a positive count with acquire, also sees the
    // samples in fHint.
    fHintCount.store(count, std::memory_order_release);
}

void TDecodeStream::SetSeekHint(std::int64_t iFrame)
{
    std::lock_guard lock(fLock);
    std::lock_guard worker(fWorkerMutex);
    if (fServingHint) {
        // The hint's samples are being played: the rest comes by an ordinary seek.
        fServingHint = false;
        RequestSeek(PositionFrames());
    }
    if (iFrame < 0) {
        fHintFrame = -1;
        fHintCount.store(-1, std::memory_order_release);
        return;
    }
    if (fHint.empty())
        fHint.resize(static_cast<std::size_t>(kHintSeconds * Rate()) * Channels());
    fHintFrame = iFrame;
    fHintCount.store(0, std::memory_order_release);
    TReadAheadWorker::Instance().Wake();
}

void TDecodeStream::RequestSeek(std::int64_t iTarget)
{
    // Everything read ahead is stale: make room for the worker at once. The ring holds
    // whole chunks only, so this leaves it at a chunk boundary.
    fRing.Skip(fRing.Available());
    fChunkLeft = 0;
    ++fWantedGeneration;
    fSeekWaiting = true;
    // The target is stored before the generation, so a worker that sees the new generation also
    // sees a target at least as new.
    fSeekTarget.store(iTarget, std::memory_order_release);
    fSeekGeneration.store(fWantedGeneration, std::memory_order_release);
    TReadAheadWorker::Instance().Wake();
}

// Sets oEnded only to true and leaves oStalled alone unless the ring runs dry, so the caller has
// to clear both beforehand.
int TDecodeStream::ReadRing(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    const std::size_t ch = Channels();
    int got = 0;
    while (got < iFrames) {
        if (fServingHint) {
            const int k = std::min(iFrames - got, fHintServe - fHintOffset);
            std::memcpy(oBuffer + static_cast<std::size_t>(got) * ch,
                fHint.data() + static_cast<std::size_t>(fHintOffset) * ch,
                static_cast<std::size_t>(k) * ch * sizeof(float));
            fHintOffset += k;
            got += k;
            if (fHintOffset >= fHintServe)
                fServingHint = false;
            continue;
        }
        if (fChunkLeft == 0) {
            if (fRing.Available() < kHeader) {
                // A dry ring is a stall only once something of the wanted generation has arrived;
                // the gap after a seek or at the start is expected.
                oStalled = !fSeekWaiting;
                break;
            }
            float header[kHeader];
            fRing.Read(header, kHeader);
            std::uint32_t generation;
            std::int32_t frames;
            std::memcpy(&generation, &header[0], 4);
            std::memcpy(&frames, &header[1], 4);
            if (generation == fWantedGeneration)
                fSeekWaiting = false;
            if (frames == kEndMarker) {
                if (generation == fWantedGeneration) {
                    oEnded = true;
                    break;
                }
                continue;
            }
            fChunkGeneration = generation;
            fChunkLeft = frames;
        }
        // If the worker was still decoding for generation 4 when a seek raised it to 5, its late
        // chunk carries 4 and is dropped here unplayed.
        if (fChunkGeneration != fWantedGeneration) {
            fRing.Skip(static_cast<std::size_t>(fChunkLeft) * ch);
            fChunkLeft = 0;
            continue;
        }
        const int k = static_cast<int>(std::min<std::int64_t>(iFrames - got, fChunkLeft));
        fRing.Read(oBuffer + static_cast<std::size_t>(got) * ch, static_cast<std::size_t>(k) * ch);
        fChunkLeft -= k;
        got += k;
    }
    return got;
}

int TDecodeStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    if (fReadAhead)
        return ReadRing(oBuffer, iFrames, oEnded, oStalled);
    const int n = fDecoder->Decode(oBuffer, iFrames);
    oEnded = n < iFrames && fDecoder->Ended();
    return n;
}

bool TDecodeStream::SeekSource(std::int64_t iFrame, TErrorCode& oError)
{
    if (!fDecoder->Seekable()) {
        oError = TErrorCode::NotAvailable;
        return false;
    }
    if (fReadAhead) {
        const int hinted = fHintCount.load(std::memory_order_acquire);
        fServingHint = hinted > 0 && iFrame == fHintFrame;
        if (fServingHint) {
            fHintOffset = 0;
            fHintServe = hinted;
            // For a hint of 24000 frames at frame 48000, the hint covers frames 48000 to 71999 and
            // the worker is sent to 72000, so the ring's data carries on where the hint stops.
            RequestSeek(iFrame + hinted);
        } else {
            RequestSeek(iFrame);
        }
        return true;
    }
    if (fDecoder->Position() == iFrame && !fDecoder->Ended())
        return true;
    if (!fDecoder->Seek(iFrame)) {
        oError = TErrorCode::Position;
        return false;
    }
    return true;
}

void TDecodeStream::AfterPull()
{
    if (fReadAhead) {
        if (fMetaChanged.exchange(false, std::memory_order_acq_rel))
            FireSyncs(sync::Meta, 0);
        return;
    }
    fMetaCountdown -= 1;
    if (fMetaCountdown > 0)
        return;
    // Counts pulls, taking each as 1024 frames: at 44100 Hz, 22050 / 1024 is cut to 21, and 1 more
    // makes 22 pulls, about half a second. The added 1 keeps the interval from becoming 0 at low
    // rates.
    fMetaCountdown = static_cast<std::int64_t>(kMetaPollSeconds * Rate() / 1024) + 1;
    if (fDecoder->PollMeta())
        FireSyncs(sync::Meta, 0);
}

} // namespace audiolib
