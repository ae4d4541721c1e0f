#pragma once

// TMixer: a mixer stream. A channel whose pull mixes its source channels: each source
// is pulled (real-time when the mixer is), resampled to the mixer's rate, routed through
// its channel matrix, scaled by its volume envelope and added up.
//
// Threads. The public functions are `// any thread` (a mix-time sync procedure of the
// mixer included); they serialize on the edit lock, which the mixing never takes. The
// mix runs in ReadSource, inside the mixer's own pull, and reads only snapshots and
// atomics: the source list is an immutable vector that an edit copies, changes and
// publishes. A snapshot that was replaced is kept in the retired list until no pass of
// the mixer can still be reading it (a pass counter that is odd while a pass runs), and
// freed by a later edit on a normal thread, so no source is destroyed in the mix.
// Work the mix cannot do itself (freeing an auto-free source) goes to the layer's sync
// thread as a queued call.
//
// The mixer's clock counts the frames it has mixed since it was created (only the mixing
// thread advances it). A source's scheduled start is taken up by the mix at the start of
// the round in which the clock reaches it (or another source reaches a frame of its own):
// rounds are cut at that frame, so the source's first frame lands exactly there whatever
// the block size of the puller. Every pull notes where the clock stands when it ends and
// the time of the layer's clock then, so that a frame of the clock can be placed in time.

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/MixerSource.h"
#include "platform/audiolib/internal/PullTimeline.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace audiolib {

class TClock;

class TMixer : public TChannel {
public:
    // The most frames one round of the mix handles (the size of the stage buffers).
    static constexpr int kMaxSegment = 1024;

    TMixer(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags);
    ~TMixer() override;

    // The mixer a channel is a source of. // any thread
    static std::shared_ptr<TMixer> MixerOf(THandle iChannel);

    bool AddSource(const std::shared_ptr<TChannel>& iChannel, std::uint32_t iFlags,
        std::int64_t iDelayFrames, std::int64_t iLengthFrames, TErrorCode& oError);
    bool RemoveSource(THandle iChannel);
    std::shared_ptr<TMixerSource> FindSource(THandle iChannel);

    std::uint32_t SetSourceFlags(TMixerSource& iSource, std::uint32_t iFlags, std::uint32_t iMask);
    void SetMatrix(TMixerSource& iSource, const float* iMatrix);
    void GetMatrix(TMixerSource& iSource, float* oMatrix);
    void SetEnvelope(TMixerSource& iSource, std::vector<TEnvelope::TNode> iNodes);
    std::shared_ptr<const TEnvelope> GetEnvelope(TMixerSource& iSource);
    // Moves the source (its own SetPosition) and drops what was staged of it.
    bool SetSourcePosition(TMixerSource& iSource, std::int64_t iFrame, TErrorCode& oError);
    THandle AddSourceSync(TMixerSource& iSource, std::uint32_t iType, std::int64_t iParam,
        TSyncProc* iProc, void* iUser, TErrorCode& oError);
    bool RemoveSourceSync(TMixerSource& iSource, THandle iSync);

    // The mixer's clock in frames. // any thread
    std::int64_t ClockFrames() const { return fClock.load(std::memory_order_acquire); }
    // How long ago, in nanoseconds of the layer's clock, the mix delivered clock frame
    // iFrame (negative: how long until it does), reckoned from the latest pull: the frames
    // a pull delivered count as delivered at the moment it ended, or on the earlier pulls'
    // timeline where it ended late (TPullTimeline). False when the mixer has not been
    // pulled within kMaxPullAge. // any thread
    bool ClockFrameAge(std::int64_t iFrame, std::int64_t& oNanoseconds) const;
    static constexpr std::int64_t kMaxPullAge = 1'000'000'000;
    // The source frame the mix will have delivered of iSource when the clock reaches
    // iClockFrame, the source playing on from where it stands; the same whenever it is
    // asked. False when the clock is past that frame, the source does not play, or a pass
    // of the mix would have to be waited for on a mixing thread. // any thread
    bool HeardAtClock(TMixerSource& iSource, std::int64_t iClockFrame, std::int64_t& oFrame) const;
    // Pauses the source and schedules its start at clock frame iFrame; below 0 cancels a
    // schedule not yet taken up (the source stays as it is). // any thread
    void ScheduleStart(TMixerSource& iSource, std::int64_t iFrame);
    // Pauses the source and ties its start to frame iFrame of the source iLeader: it
    // starts in the round that begins where the mixer has delivered that frame, or at clock
    // frame iNotBefore when that comes later. // any thread
    void ScheduleStartWith(
        TMixerSource& iSource, THandle iLeader, std::int64_t iFrame, std::int64_t iNotBefore = -1);

    // Freeing the mixer's handle: the sources leave it, auto-free ones are freed.
    void CloseSource() override;

    // The mixing thread: an auto-free source has ended.
    void QueueFree(THandle iSource);

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;
    bool SeekSource(std::int64_t iFrame, TErrorCode& oError) override;

private:
    using TSourceList = std::vector<std::shared_ptr<TMixerSource>>;
    struct TRetired {
        std::uint64_t Pass;
        std::shared_ptr<const void> Object;
    };

    template <class T>
    void Publish(std::atomic<const T*>& ioCell, std::shared_ptr<const T>& ioOwner,
        std::shared_ptr<const T> iNext);
    void PublishSources(std::shared_ptr<const TSourceList> iNext);
    // Frees the retired snapshots no pass can read any more. Edit lock held; the objects
    // are handed out to be destroyed after the lock.
    void Reap(std::vector<TRetired>& oFree);
    // Waits until a pass of the mix in progress (on another thread) has ended.
    void WaitForPass();
    void DropStale(std::vector<TRetired>& oFree);
    // A source left the mixer before a start tied to it was taken up (one whose data
    // ended with the last frame of a pull is taken out on its end notification before the
    // next pull finds the end): those starts come with the next frame mixed, or at their
    // clock frame when that is later. The mix finds a leader gone from its list itself
    // (passes may run before this is called); this unties the starts from the leader for
    // good, should it come back.
    void ReleaseStartsTiedTo(THandle iLeader);
    // The mixing thread: unpauses the sources whose scheduled start has come at clock
    // frame iClock (a start tied to a source that is not in the mixer has come).
    void TakeUpStarts(std::int64_t iClock);

    std::atomic<std::uint64_t> fPasses { 0 };
    std::atomic<std::int64_t> fClock { 0 };
    // The end of the latest pull: the clock frame and the layer's time at which it counts
    // as delivered (on the pulls' timeline), a pair that is read whole by its sequence
    // (odd while the mixing thread writes it).
    std::shared_ptr<TClock> fTimeSource;
    TPullTimeline fPullTimeline; // the mixing thread's
    std::atomic<std::uint64_t> fPullSequence { 0 };
    std::atomic<std::int64_t> fPullFrame { -1 };
    std::atomic<std::int64_t> fPullTime { 0 };
    std::mutex fEdit;
    std::shared_ptr<const TSourceList> fSourcesOwner;
    std::atomic<const TSourceList*> fSources { nullptr };
    std::vector<TRetired> fRetired;
    std::vector<float> fGains;
    THandle fHousekeeping = 0;
    bool fClosed = false;
};

} // namespace audiolib
