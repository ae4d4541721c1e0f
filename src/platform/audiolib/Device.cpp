/*
 * Holds the common part of playback and recording devices, between a back-end's callbacks and the
 * rest of the program. Render pulls the current channel and fills up with silence, while SetSource
 * swaps that channel, using a counter that is odd during a Render to learn when the old one is out
 * of use. Deliver cuts recorded data of any length into blocks of one period. A failure sets the
 * state to Failed and calls the failure procedure, leaving a text or just a number to explain it.
 */
#include "platform/audiolib/Device.h"

#include "platform/audiolib/internal/Channel.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace audiolib {

TDevice::TDevice(const TDeviceSettings& iSettings)
    : fSettings(iSettings)
{
}

QString TDevice::ErrorText() const
{
    {
        std::lock_guard lock(fErrorMutex);
        // A text takes precedence over a code. The acquiring load pairs with the release in
        // FailWithCode, so once the flag is seen the code is there to read.
        if (!fError.isEmpty() || !fHasFailCode.load(std::memory_order_acquire))
            return fError;
    }
    return FailureText(fFailCode.load(std::memory_order_relaxed));
}

QString TDevice::FailureText(int iCode) const
{
    return QStringLiteral("Device failure %1").arg(iCode);
}

void TDevice::FailWithCode(int iCode) noexcept
{
    if (State() == TDeviceState::Failed)
        return;
    fFailCode.store(iCode, std::memory_order_relaxed);
    fHasFailCode.store(true, std::memory_order_release);
    SetState(TDeviceState::Failed);
    if (fFailProc)
        fFailProc(fFailUser);
}

void TDevice::SetFailProc(TDeviceFailProc* iProc, void* iUser)
{
    fFailProc = iProc;
    fFailUser = iUser;
}

void TDevice::SetError(const QString& iText)
{
    std::lock_guard lock(fErrorMutex);
    fError = iText;
}

void TDevice::Fail(const QString& iText)
{
    if (State() == TDeviceState::Failed)
        return;
    SetError(iText);
    SetState(TDeviceState::Failed);
    if (fFailProc)
        fFailProc(fFailUser);
}

bool RaiseAudioThreadPriority()
{
    sched_param param {};
    param.sched_priority = std::min(20, sched_get_priority_max(SCHED_FIFO));
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

// --- Output ---

namespace {
    // The device whose Render runs on this thread.
    thread_local const TOutputDevice* tRendering = nullptr;
} // namespace-----------------------------------------------------------------------

TOutputDevice::TOutputDevice(const TDeviceSettings& iSettings)
    : TDevice(iSettings)
{
}

TOutputDevice::~TOutputDevice() = default;

bool TOutputDevice::SetSource(std::shared_ptr<TChannel> iChannel, TErrorCode& oError)
{
    if (iChannel
        && (iChannel->Rate() != fSettings.Rate || iChannel->Channels() != fSettings.Channels)) {
        oError = TErrorCode::Format;
        return false;
    }
    // Done on the calling thread before fLive shows the channel, so that no callback of this
    // device pulls it unprepared.
    if (iChannel)
        iChannel->PrepareRealTime();
    // Declared outside the locked block, so that a last reference dropped on return destroys its
    // channel after fSourceMutex is released.
    std::shared_ptr<TChannel> old;
    std::shared_ptr<TChannel> retired;
    {
        std::lock_guard lock(fSourceMutex);
        old = std::move(fSource);
        fSource = std::move(iChannel);
        // This works crosswise with Render: here fLive is written and then the counter read, there
        // the counter is raised and then fLive read. In the single order of these operations one
        // side must see the other, so either Render gets the new channel or this thread finds an
        // odd count. If 7 is read, the wait ends at 8; if 8 is read, no Render still holds the old
        // channel.
        fLive.store(fSource.get(), std::memory_order_seq_cst);
        // A Render that began before the switch may still use the old channel: wait
        // for it to end (one callback at most), unless it is this thread's own (a
        // procedure that runs inside the pull).
        const std::uint64_t seq = fRenderSeq.load(std::memory_order_seq_cst);
        if ((seq & 1) && tRendering != this) {
            while (fRenderSeq.load(std::memory_order_seq_cst) == seq)
                std::this_thread::yield();
        }
        if (tRendering == this) {
            // Inside the old channel's own pull: it must outlive it, and is let go of
            // by the next switch on a normal thread.
            std::swap(fRetired, old);
        } else {
            retired = std::move(fRetired);
        }
    }
    oError = TErrorCode::OK;
    return true;
}

std::shared_ptr<TChannel> TOutputDevice::Source() const
{
    std::lock_guard lock(fSourceMutex);
    return fSource;
}

void TOutputDevice::Render(float* oBuffer, int iFrames) noexcept
{
    const auto started = std::chrono::steady_clock::now();
    const TOutputDevice* outer = tRendering;
    tRendering = this;
    fRenderSeq.fetch_add(1, std::memory_order_seq_cst);
    TChannel* channel = fLive.load(std::memory_order_seq_cst);
    int got = 0;
    if (channel) {
        const std::uint64_t missed = channel->Underruns();
        try {
            got = std::max(0, channel->Pull(oBuffer, iFrames, true));
        } catch (...) {
            // A procedure inside the pull threw: the block is silence.
            got = 0;
            fErrors.fetch_add(1, std::memory_order_relaxed);
        }
        if (channel->Underruns() != missed)
            CountUnderrun();
    }
    if (got < iFrames)
        std::memset(oBuffer + static_cast<std::size_t>(got) * fSettings.Channels, 0,
            static_cast<std::size_t>(iFrames - got) * fSettings.Channels * sizeof(float));
    fFramesPlayed.fetch_add(static_cast<std::uint64_t>(iFrames), std::memory_order_relaxed);
    // Must follow the last use of the channel, since SetSource may let go of it as soon as the
    // count changes.
    fRenderSeq.fetch_add(1, std::memory_order_seq_cst);
    tRendering = outer;
    if (iFrames > 0 && fSettings.Rate > 0) {
        const double took
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // 1 ms spent on 441 frames at 44100 Hz gives 0.001 * 44100 / 441 = 0.1. The first block's
        // share is stored as it is; later, 0.2 before and 0.1 now give 0.19.
        const double share = took * fSettings.Rate / iFrames;
        const double before = fCPULoad.load(std::memory_order_relaxed);
        fCPULoad.store(before < 0 ? share : before * 0.9 + share * 0.1, std::memory_order_relaxed);
    }
}

// --- Input ---------------------------------------------------------------------------

TInputDevice::TInputDevice(const TDeviceSettings& iSettings)
    : TDevice(iSettings)
    , fBlock(static_cast<std::size_t>(std::max(1u, iSettings.PeriodFrames())) * iSettings.Channels)
{
}

void TInputDevice::Arm(TRecordProc* iProc, void* iUser)
{
    fProc = iProc;
    fUser = iUser;
    fBlockFrames = 0;
}

void TInputDevice::Deliver(const float* iSamples, std::uint32_t iFrames) noexcept
{
    const std::uint32_t channels = fSettings.Channels;
    // At least 1, matching the size given to fBlock: with a period of 0, take would be 0 and the
    // loop would not end.
    const std::uint32_t period = std::max(1u, fSettings.PeriodFrames());
    // With a period of 441, 1000 frames hand on two blocks and leave 118 behind, which the next
    // 323 complete.
    while (iFrames > 0) {
        const std::uint32_t take = std::min(iFrames, period - fBlockFrames);
        float* to = fBlock.data() + static_cast<std::size_t>(fBlockFrames) * channels;
        if (iSamples) {
            std::memcpy(to, iSamples, static_cast<std::size_t>(take) * channels * sizeof(float));
            iSamples += static_cast<std::size_t>(take) * channels;
        } else {
            std::memset(to, 0, static_cast<std::size_t>(take) * channels * sizeof(float));
        }
        fBlockFrames += take;
        iFrames -= take;
        if (fBlockFrames == period) {
            fBlockFrames = 0;
            fFramesRecorded.fetch_add(period, std::memory_order_relaxed);
            if (fProc) {
                try {
                    // The procedure is given the device's own block, which the next recorded data
                    // overwrites, so it has to copy what it wants to keep.
                    fProc(fBlock.data(), period, fUser);
                } catch (...) {
                    fErrors.fetch_add(1, std::memory_order_relaxed);
                }
            }
        }
    }
}

} // namespace audiolib
