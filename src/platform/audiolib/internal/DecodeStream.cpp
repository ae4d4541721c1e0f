#include "platform/audiolib/internal/DecodeStream.h"

#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/internal/StreamReader.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace audiolib {

namespace {

    constexpr int kBlockFrames = 4096;
    constexpr double kRingSeconds = 2.0;
    constexpr std::size_t kHeader = 2; // floats: generation, frame count
    constexpr std::int32_t kEndMarker = -1; // frame count of the chunk that ends a stream
    constexpr double kMetaPollSeconds = 0.5;
    constexpr double kHintSeconds = 0.5;
    constexpr double kPrebufferSeconds = 0.5;

    void PutHeader(float* oHeader, std::uint32_t iGeneration, std::int32_t iFrames)
    {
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
    fReader.reset(); // waits for a round in progress
}

void TDecodeStream::PrepareRealTime()
{
    EnableReadAhead();
}

void TDecodeStream::WakeReader()
{
    if (fReader)
        fReader->Wake();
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
            fRing.Allocate(std::max<std::size_t>(frames, 4 * kBlockFrames) * Channels() + 64);
            fScratch.resize(static_cast<std::size_t>(kBlockFrames) * Channels());
        }
        fRing.Reset();
        fChunkLeft = 0;
        fSeekWaiting = true; // the first fill is no stall
        fPrebuffering = true;
        fWorkerGeneration = fWantedGeneration;
        fSeekGeneration.store(fWantedGeneration, std::memory_order_release);
        fWorkerEnded = false;
        fSettled.store(0, std::memory_order_relaxed);
        fReadAhead = true;
        fReadAheadShared.store(true, std::memory_order_release);
    }
    if (!fReader)
        fReader = std::make_unique<TStreamReader>([this] { return WorkerStep(); });
    fReader->Wake();
}

void TDecodeStream::DisableReadAhead()
{
    std::lock_guard lock(fLock);
    if (!fReadAhead)
        return;
    std::lock_guard worker(fWorkerMutex);
    fReadAhead = false;
    fReadAheadShared.store(false, std::memory_order_release);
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
    std::lock_guard worker(fWorkerMutex); // waits for a read in progress
    fReadAhead = false;
    fReadAheadShared.store(false, std::memory_order_release);
    fServingHint = false;
    fRing.Reset();
    fChunkLeft = 0;
    fDecoder->Close();
}

bool TDecodeStream::IsReadAhead() const
{
    return fReadAheadShared.load(std::memory_order_acquire);
}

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
        fWorkerEndedShared.store(false, std::memory_order_release);
        if (!fDecoder->Seek(fSeekTarget.load(std::memory_order_acquire))) {
            fWorkerEnded = true;
            PutEnd(generation); // a seek emptied the ring: there is room
            Settle(generation, true);
            return false;
        }
    }
    if (fHintCount.load(std::memory_order_relaxed) == 0)
        FillHint();
    if (fWorkerEnded) {
        Settle(generation, true);
        return false;
    }
    bool more = false;
    const std::size_t blockSamples = static_cast<std::size_t>(kBlockFrames) * ch;
    while (fRing.Free() >= 2 * kHeader + blockSamples) {
        // Decoded into the ring itself behind the chunk's header, unless the block would
        // run past the ring's end.
        float* inPlace = fRing.Space(kHeader, blockSamples);
        const int n = fDecoder->Decode(inPlace ? inPlace : fScratch.data(), kBlockFrames);
        if (n > 0) {
            PutHeader(header, generation, n);
            if (inPlace)
                fRing.Publish(header, kHeader, static_cast<std::size_t>(n) * ch);
            else
                fRing.Write(header, kHeader, fScratch.data(), static_cast<std::size_t>(n) * ch);
            NotifyData();
        }
        // A live stream fills the ring only as fast as it arrives, so this loop can run
        // as long as the stream does: its metadata is looked at on the way.
        if (fDecoder->PollMeta())
            fMetaChanged.store(true, std::memory_order_release);
        if (n < kBlockFrames) {
            PutEnd(generation);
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
    fWorkerEndedShared.store(fWorkerEnded, std::memory_order_release);
    if (!more)
        Settle(generation, fWorkerEnded);
    return more;
}

void TDecodeStream::Settle(std::uint32_t iGeneration, bool iEnded)
{
    fSettled.store(
        ((std::uint64_t(iGeneration) + 1) << 1) | (iEnded ? 1 : 0), std::memory_order_release);
}

bool TDecodeStream::ReadAheadFilled() const
{
    if (!fReadAheadShared.load(std::memory_order_acquire))
        return true;
    const std::uint64_t settled = fSettled.load(std::memory_order_acquire);
    const std::uint64_t generation = fSeekGeneration.load(std::memory_order_acquire);
    if ((settled >> 1) != generation + 1 || fHintCount.load(std::memory_order_acquire) == 0)
        return false;
    // Below half full the pull wakes the reader (AfterPull).
    return (settled & 1) != 0 || fRing.Free() < fRing.Capacity() / 2;
}

TReadAheadFill ReadAheadFill()
{
    TReadAheadFill fill;
    for (const std::shared_ptr<TChannel>& channel : TRegistry::Instance().Channels()) {
        const auto* stream = dynamic_cast<const TDecodeStream*>(channel.get());
        if (!stream || !stream->IsReadAhead())
            continue;
        ++fill.Streams;
        fill.Filled += stream->ReadAheadFilled() ? 1 : 0;
    }
    return fill;
}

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
        PutEnd(fWorkerGeneration);
    }
    fHintCount.store(count, std::memory_order_release);
}

void TDecodeStream::PutEnd(std::uint32_t iGeneration)
{
    // The ring always keeps room for the end: chunks leave 2 headers free.
    float header[kHeader];
    PutHeader(header, iGeneration, kEndMarker);
    if (fRing.Free() >= kHeader)
        fRing.Write(header, kHeader);
    NotifyData();
}

void TDecodeStream::NotifyData()
{
    // Only a puller off the audio thread ever waits here.
    if (fDataWaiters.load(std::memory_order_acquire) > 0) {
        std::lock_guard lock(fDataMutex);
        fDataReady.notify_all();
    }
}

void TDecodeStream::WaitForData()
{
    WakeReader();
    fDataWaiters.fetch_add(1, std::memory_order_acq_rel);
    {
        std::unique_lock lock(fDataMutex);
        fDataReady.wait_for(
            lock, std::chrono::milliseconds(50), [this] { return fRing.Available() >= kHeader; });
    }
    fDataWaiters.fetch_sub(1, std::memory_order_acq_rel);
}

void TDecodeStream::SetSeekHint(std::int64_t iFrame)
{
    std::lock_guard lock(fLock);
    if (fServingHint) {
        // The hint's samples are being played: the rest comes by an ordinary seek.
        fServingHint = false;
        RequestSeek(PositionFrames(), false);
    }
    // A hint that stays as it is (none, or one decoded or on its way) does not wait for
    // the reader, which may be in a long read: the pull tries this lock meanwhile.
    if (iFrame < 0 ? fHintFrame < 0 : iFrame == fHintFrame && fHintCount.load() >= 0)
        return;
    std::lock_guard worker(fWorkerMutex);
    if (iFrame < 0) {
        fHintFrame = -1;
        fHintCount.store(-1, std::memory_order_release);
        return;
    }
    if (fHint.empty())
        fHint.resize(static_cast<std::size_t>(kHintSeconds * Rate()) * Channels());
    fHintFrame = iFrame;
    fHintCount.store(0, std::memory_order_release);
    WakeReader();
}

void TDecodeStream::RequestSeek(std::int64_t iTarget, bool iPrebuffer)
{
    // Everything read ahead is stale: make room for the worker at once. The ring holds
    // whole chunks only, so this leaves it at a chunk boundary.
    fRing.Skip(fRing.Available());
    fChunkLeft = 0;
    ++fWantedGeneration;
    fSeekWaiting = true;
    fPrebuffering = iPrebuffer;
    fSeekTarget.store(iTarget, std::memory_order_release);
    fSeekGeneration.store(fWantedGeneration, std::memory_order_release);
    WakeReader();
}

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
            if (fPrebuffering && PullIsRealTime()) {
                const std::size_t prebuffer = std::min(fRing.Capacity() / 2,
                    static_cast<std::size_t>(kPrebufferSeconds * Rate()) * ch);
                if (fRing.Available() < prebuffer
                    && !fWorkerEndedShared.load(std::memory_order_acquire)) {
                    WakeReader();
                    break; // still the first fill: no stall
                }
                fPrebuffering = false;
            }
            if (fRing.Available() < kHeader) {
                if (!PullIsRealTime() && fReader && !fLiveDry) {
                    // Off the audio thread a pull waits for the reader, as a
                    // direct read waits for the decoder; but not for a live stream
                    // whose server stopped sending: it waits once, then goes silent
                    // alone (stalled) so that the mix it is part of plays on, and is
                    // not waited for again until its data come back.
                    WaitForData();
                    if (fRing.Available() < kHeader && fDecoder->IsLive()
                        && !fWorkerEndedShared.load(std::memory_order_acquire))
                        fLiveDry = true;
                    continue;
                }
                oStalled = !fSeekWaiting;
                WakeReader();
                break;
            }
            fLiveDry = false;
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
    // Below the mark: the reader tops the ring up (unless it reached the end).
    if (fRing.Free() >= fRing.Capacity() / 2 && !fWorkerEndedShared.load(std::memory_order_acquire))
        WakeReader();
    return got;
}

int TDecodeStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    if (fReadAhead)
        return ReadRing(oBuffer, iFrames, oEnded, oStalled);
    if (PullIsRealTime()) {
        // Never decode on the audio thread (PrepareRealTime was not called).
        oStalled = true;
        return 0;
    }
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
        // Where the stream stands already (a source is opened, armed and reset to its
        // start more than once): what was read ahead from there stays, so that a start
        // right after it does not wait for the reader again.
        if (!fServingHint && iFrame == PositionFrames())
            return true;
        const int hinted = fHintCount.load(std::memory_order_acquire);
        fServingHint = hinted > 0 && iFrame == fHintFrame;
        if (fServingHint) {
            fHintOffset = 0;
            fHintServe = hinted;
            RequestSeek(iFrame + hinted, false);
        } else {
            RequestSeek(iFrame, true);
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
    fMetaCountdown = static_cast<std::int64_t>(kMetaPollSeconds * Rate() / 1024) + 1;
    if (fDecoder->PollMeta())
        FireSyncs(sync::Meta, 0);
}

} // namespace audiolib
