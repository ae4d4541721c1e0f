#pragma once

// TMixerSource: one source channel in a mixer, with what the mixer keeps of it.
//
// The mixer creates it on a normal thread (it allocates its staging buffer and its
// resampler there) and publishes it in its source list. From then on two kinds of
// state live here:
// - shared cells that other threads write and the mixing thread reads: the flags, the
//   pending position changes and the pointers to the current matrix, envelope and sync
//   list (immutable snapshots, replaced by the mixer under its edit lock);
// - the mixing state (start delay, length left, staged frames, resampler, counters),
//   which only the mixing thread touches; readers see it through a few atomics.
//
// The stage buffer holds frames at the mixer's rate that were read from the source but
// not mixed yet, so that the mixer can end a source or fire its syncs at the exact frame
// whatever the block size.
//
// A scheduled start (StartAt, a frame of the mixer's clock; or StartLeaderFrame, a frame of
// another source) is a handshake of one atomic: a caller stores the frame, the mixing
// thread takes it with a compare-exchange when the clock or the other source gets there
// and clears ChanPause itself; a caller cancels by storing -1. The mixing thread notes
// in StartedAt the clock frame at which it took a start up (the source's first frame).
//
// A new envelope takes effect in the round of the mix that first reads it, which may be a
// round in progress when it is set: the mixing thread notes where it first delivered
// frames of the source with it (EnvelopeFromClock, EnvelopeFromFrame, for the envelope of
// serial EnvelopeFromSerial), so that a caller learns the frame from which it sounds.
//
// An end (EndAt, a source frame) is a cell that a caller stores: the mix cuts its rounds
// there and ends the source after that frame as at the end of its data, so that the
// source stops at exactly that frame and a start tied to it follows without a gap.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Envelope.h"
#include "platform/audiolib/internal/Resampler.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace audiolib {

class TChannel;
class TMixer;

class TMixerSource {
public:
    struct TMatrix {
        int Inputs = 0;
        int Outputs = 0;
        bool Identity = false;
        // Every value 0: the source adds nothing (a channel kept moving but not heard).
        bool Silent = false;
        std::vector<float> Values; // Outputs × Inputs
    };
    struct TSync {
        THandle Handle = 0;
        std::uint32_t Type = 0; // with MixTime/OneTime
        std::int64_t Frame = 0; // Pos: source frame
        TSyncProc* Proc = nullptr;
        void* User = nullptr;
        mutable std::atomic<bool> Removed { false };
    };
    using TSyncList = std::vector<std::shared_ptr<const TSync>>;

    TMixerSource(std::shared_ptr<TChannel> iChannel, std::uint32_t iMixerRate,
        std::uint32_t iMixerChannels, std::uint32_t iFlags, std::int64_t iDelayFrames,
        std::int64_t iLengthFrames, int iMaxSegment);

    const std::shared_ptr<TChannel>& Channel() const { return fChannel; }
    THandle Handle() const { return fHandle; }
    int Inputs() const { return fInputs; }

    // Shared cells (see the file comment).
    std::atomic<std::uint32_t> Flags;
    std::atomic<const TMatrix*> Matrix { nullptr };
    std::atomic<const TEnvelope*> Envelope { nullptr };
    std::atomic<const TSyncList*> Syncs { nullptr };
    std::atomic<std::int64_t> PendingPosition { -1 }; // source frame
    std::atomic<std::int64_t> PendingEnvelopePos { -1 }; // mixer frame
    std::atomic<bool> Hold { false }; // not pulled while a caller moves the source
    std::atomic<std::int64_t> StartAt { -1 }; // mixer clock frame of a scheduled start
    // A start tied to another source of the mixer: its handle (0 once it left the mixer)
    // and frame (-1: none). The frame is written last and read first and again, so that a
    // pair read is whole.
    std::atomic<THandle> StartLeader { 0 };
    std::atomic<std::int64_t> StartLeaderFrame { -1 };
    // The clock frame before which a start tied to another source does not come: when the
    // other source gets there earlier, the start waits on the clock for this frame, in the
    // tie's own cell (a value below -1, OnClock), so that the one compare-exchange of that
    // cell that takes the start up and a cancel's store of -1 never both succeed.
    std::atomic<std::int64_t> StartNotBefore { -1 };
    static constexpr std::int64_t OnClock(std::int64_t iClockFrame) { return -2 - iClockFrame; }
    static constexpr std::int64_t ClockFrameOf(std::int64_t iTie) { return -2 - iTie; }
    // The mixer clock frame at which the mix last took up a scheduled start; -1 for none
    // since the last schedule.
    std::atomic<std::int64_t> StartedAt { -1 };
    // The mixer clock frame at which the mix delivered the source's first frame since it
    // joined the mixer (a stall at its start delays it); -1 until then. The mixing thread
    // stores it once.
    std::atomic<std::int64_t> HeardFrom { -1 };
    // The clock frame and the source frame from which the mix delivered the source with
    // the envelope of serial EnvelopeFromSerial (0 for none). The mixing thread clears the
    // serial, writes the frames and then the serial: a reader reads the serial before and
    // after the frames.
    std::atomic<std::uint64_t> EnvelopeFromSerial { 0 };
    std::atomic<std::int64_t> EnvelopeFromClock { -1 };
    std::atomic<std::int64_t> EnvelopeFromFrame { -1 };
    // The source frame after which the mix ends the source; -1 for none.
    std::atomic<std::int64_t> EndAt { -1 };
    // The owners of the snapshots; the mixer's edit lock guards them.
    std::shared_ptr<const TMatrix> MatrixOwner;
    std::shared_ptr<const TEnvelope> EnvelopeOwner;
    std::shared_ptr<const TSyncList> SyncsOwner;

    // The source whose mixer-time sync procedure runs on this thread, inside the mixer's
    // pull; nullptr outside one. // audio thread
    static TMixerSource* InPullSource();
    // Sets the flags in iMask to those of iFlags without a lock (pausing or unpausing
    // withdraws a scheduled start) and returns the flags then in force; oOld receives
    // those before. The caller deals with what a flag change publishes (ChanDownmix's
    // matrix). // any thread
    std::uint32_t ChangeFlags(std::uint32_t iFlags, std::uint32_t iMask, std::uint32_t& oOld);

    // Readers' view. // any thread
    std::int64_t HeardPosition() const;
    std::int64_t EnvelopePosition() const;
    // The source frame heard once the mixer has delivered iFrames more frames of it; read
    // between two passes of the mix (TMixer::HeardAtClock).
    std::int64_t HeardAfter(std::int64_t iFrames) const;
    bool HasEnded() const { return fEndedFlag.load(std::memory_order_acquire); }

    // The mixing thread, once per round of the mixer: take pending changes, fire the
    // Pos syncs that the position has reached.
    void BeginRound(TMixer& iMixer);
    // Takes part in the mix (not paused, not ended); a source in its start delay does.
    // A held source counts as active but is left alone (silent) until it is released.
    bool Active() const;
    bool Held() const;
    // Frames the mixer may mix before something happens to this source.
    std::int64_t FramesToEvent() const;
    // The mixing thread, for a start tied to this source at its frame iFrame: whether the
    // last round took it onto that frame (before this round's BeginRound; an ended source
    // has reached every frame after the last it checked), and how many frames the mixer
    // may mix before it gets there (after BeginRound).
    bool Reached(std::int64_t iFrame) const;
    std::int64_t FramesToFrame(std::int64_t iFrame) const;
    // Reads ahead so that iFrames frames are staged (fewer when the source stalls or
    // ends); returns the frames staged. Only for an active source out of its delay.
    int Stage(int iFrames, bool iRealTime);
    bool SourceEnded() const { return fSourceEnded; }
    bool InDelay() const { return fDelay > 0; }
    // Adds iFrames frames of the source into oMix (the mixer's channels), the first at
    // the mixer's clock frame iClock; ioGains is scratch of at least iFrames floats.
    void Mix(float* oMix, int iMixChannels, int iFrames, float* ioGains, std::int64_t iClock);
    // After the mix of a round: the source's end or length limit; true when it ended now.
    bool EndRound(TMixer& iMixer);

private:
    void ApplyPending();
    // Mixer frames until the source reaches its frame iFrame; INT64_MAX when it never does.
    std::int64_t MixerFramesTo(std::int64_t iFrame) const;
    void Fire(const TSync& iSync, std::uint32_t iData);
    std::int64_t Heard() const;

    std::shared_ptr<TChannel> fChannel;
    THandle fHandle;
    int fInputs;
    std::uint32_t fSourceRate;
    std::uint32_t fMixerRate;
    std::unique_ptr<TResampler> fResampler;
    std::vector<float> fStage;
    int fStaged = 0;

    std::int64_t fDelay;
    std::int64_t fLengthLeft; // -1: no limit
    std::int64_t fBase = 0; // source frame where the mixed count started
    std::int64_t fMixed = 0; // mixer frames of the source mixed since fBase
    std::int64_t fChecked = -1; // heard position up to which Pos syncs fired
    std::int64_t fEnvPos = 0;
    std::uint64_t fEnvSerial = 0; // of the envelope the source was last mixed with
    bool fSourceEnded = false;
    bool fEnded = false;

    std::atomic<std::int64_t> fHeard { 0 };
    std::atomic<std::int64_t> fEnvPosShared { 0 };
    // fBase and fMixed for the readers' view.
    std::atomic<std::int64_t> fBaseShared { 0 };
    std::atomic<std::int64_t> fMixedShared { 0 };
    std::atomic<bool> fEndedFlag { false };
};

} // namespace audiolib
