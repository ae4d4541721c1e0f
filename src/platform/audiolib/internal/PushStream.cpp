/*
 * Carries samples from a producer to the pulling thread through a ring of floats. Push accepts
 * bytes cut at any point and joins split floats in fPartial, while PushFrames writes whole frames
 * directly. ReadSource takes whole frames out and uses the end flag to tell a finished stream from
 * one that is merely short of data.
 */
#include "platform/audiolib/internal/PushStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audiolib {

TPushStream::TPushStream(
    std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags, double iQueueSeconds)
    : TChannel(iRate, iChannels, iFlags)
{
    const double seconds = std::max(1.0, iQueueSeconds);
    // Rounding up to whole frames before multiplying by the channels keeps the requested capacity
    // a multiple of the frame size.
    fRing.Allocate(static_cast<std::size_t>(std::ceil(seconds * iRate)) * iChannels);
}

bool TPushStream::Push(
    const void* iData, std::uint32_t iLength, bool iEnd, std::int64_t& oQueued, TErrorCode& oError)
{
    std::lock_guard lock(fProducerMutex);
    if (fEndPushed.load(std::memory_order_acquire)) {
        oError = TErrorCode::Ended;
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(iData);
    std::uint32_t length = iData ? iLength : 0;
    // Checked before anything is written, so a refused push changes nothing and can be repeated.
    // Only completed floats need room: 3 bytes kept plus 6 new ones make 9 / 4 = 2 floats, with 1
    // byte left over.
    if ((fPartialBytes + length) / 4 > fRing.Free()) {
        oError = TErrorCode::Memory;
        return false;
    }
    // Samples are floats; a float split between calls waits in fPartial.
    if (fPartialBytes) {
        const std::uint32_t take = std::min<std::uint32_t>(4 - fPartialBytes, length);
        std::memcpy(fPartial + fPartialBytes, bytes, take);
        fPartialBytes += take;
        bytes += take;
        length -= take;
        if (fPartialBytes == 4) {
            float f;
            std::memcpy(&f, fPartial, 4);
            fRing.Write(&f, 1);
            fPartialBytes = 0;
        }
    }
    const std::uint32_t floats = length / 4;
    // The ring takes floats, aligned or not.
    float chunk[256];
    for (std::uint32_t done = 0; done < floats;) {
        const std::uint32_t n = std::min<std::uint32_t>(256, floats - done);
        std::memcpy(
            chunk, bytes + static_cast<std::size_t>(done) * 4, static_cast<std::size_t>(n) * 4);
        fRing.Write(chunk, n);
        done += n;
    }
    // If the kept float is still incomplete, all input went into it and length is 0, so this can't
    // overwrite it.
    const std::uint32_t rest = length % 4;
    if (rest) {
        std::memcpy(fPartial, bytes + static_cast<std::size_t>(floats) * 4, rest);
        fPartialBytes = rest;
    }
    // Set after the samples are in the ring; the release pairs with the acquire in ReadSource, so
    // a reader that sees the end also sees them.
    if (iEnd)
        fEndPushed.store(true, std::memory_order_release);
    oQueued = static_cast<std::int64_t>((fRing.Capacity() - fRing.Free()) * 4);
    return true;
}

bool TPushStream::PushFrames(const float* iSamples, std::uint32_t iFrames) noexcept
{
    const std::size_t floats = static_cast<std::size_t>(iFrames) * Channels();
    if (fEndPushed.load(std::memory_order_acquire) || floats > fRing.Free())
        return false;
    fRing.Write(iSamples, floats);
    return true;
}

int TPushStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    // Loaded before the ring is measured. In the other order, a last push landing between the two
    // steps would be taken for an end already reached, and its samples would be cut off.
    const bool endPushed = fEndPushed.load(std::memory_order_acquire);
    const std::size_t ch = Channels();
    const std::size_t frames
        = std::min<std::size_t>(static_cast<std::size_t>(iFrames), fRing.Available() / ch);
    fRing.Read(oBuffer, frames * ch);
    if (frames < static_cast<std::size_t>(iFrames)) {
        // A remainder smaller than a frame can't be played, so it doesn't hold off the end: with
        // stereo, 7 floats give 3 frames and the seventh is ignored.
        if (endPushed && fRing.Available() < ch)
            oEnded = true;
        else
            oStalled = true;
    }
    return static_cast<int>(frames);
}

} // namespace audiolib
