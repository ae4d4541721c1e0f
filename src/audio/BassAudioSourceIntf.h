#pragma once

// The sources that play one channel of the audio library layer into a device mixer, and
// the record their sync procedures receive.
//
// TBassCallbackInfo lives inside its source and stays valid until the source's channel
// and every sync on it are gone (the source frees the channel first). The sync
// procedures read it on the layer's threads: the sync thread for the procedures that
// post messages, the mixing thread for the looping ones. The message thread writes the
// looping state while the channel plays, so those fields are atomics; Instance and
// MessageHandle are set before the first sync is placed and cleared only after the
// channel was freed.

#include "audio/intf/AudioSourceIntf.h"
#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <atomic>
#include <cstdint>

class IInstanceData;

struct TBassCallbackInfo {
    // Out of line, so that a unit that holds one need not include the instance's interface.
    TBassCallbackInfo();
    ~TBassCallbackInfo();

    // The channel is set up; cue positions are applied only from then on.
    std::atomic<bool> Ready { false };
    Ref<IInstanceData> Instance;
    TMessageHandle MessageHandle = 0;
    // Looping is on; the item has a loop-out marker; the channel byte a loop jumps to.
    std::atomic<bool> AutoLoop { false };
    std::atomic<bool> HasLoopOut { false };
    std::atomic<std::int64_t> LoopStart { 0 };
};

class IBassAudioSource : public virtual IAudioSource {
public:
    static constexpr TGUID IID = TGUID::FromString("{555A1B0B-DD6C-4886-A022-3A59E10A550D}");

    // The source's channel in the audio library layer; 0 before it is set up.
    virtual std::uint32_t GetChannel() = 0;
};

// A source whose start can be tied to a frame of another source in the same mixer, so
// that the next item enters at exactly the frame where the one on air reaches its Start
// Next point, whatever the latency of the notifications; the mixer takes the start up by
// itself and follows the other source through stalls and moves. Both sides are asked
// under the source's lock from a normal thread.
class IBassScheduledStart : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6C2E8B1D-4F7A-4E93-B5D0-2A9C71E3F486}");

    // What a start tied to this source names: its mixer and channel (handles) and the
    // byte of the channel at which it plays the item position iPosition (seconds). False
    // when the way there is not certain: not playing, cue mode, looping, tempo or pitch
    // changed, or a source that assembles its timeline itself.
    virtual bool GetAnchor(
        double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel, std::int64_t& oBytes)
        = 0;
    // Places the source in mixer iMixer, silent, to start where the mixer delivers byte
    // iBytes of channel iLeader; Start then only takes the running start over. With a
    // time iNotBefore (the instance's clock, FakeNow; below 0 for none) it starts no
    // earlier than the frame the mixer delivers then: with iLeader 0 at that frame alone
    // (iMixer is not looked at then).
    // The time is placed on the mixer's clock once, when it is first given. False when
    // it cannot: iMixer is not the source's mixer, the source plays already, the leader
    // is past that byte, the mixer cannot place the time, or a start tied elsewhere was
    // taken up already.
    virtual bool ScheduleStart(
        std::uint32_t iMixer, std::uint32_t iLeader, std::int64_t iBytes, double iNotBefore = -1)
        = 0;
    // Withdraws a scheduled start: a pending one is cancelled, one the mixer took up
    // already is stopped and the source goes back to where it was armed. Pause, Stop, a
    // move to another mixer and freeing the source do this as well; Reset leaves it.
    virtual void CancelScheduledStart() = 0;
    // The leader's byte of the scheduled start; -1 for none.
    virtual std::int64_t GetScheduledStart() = 0;
    // Whether the mixer has taken the scheduled start up: the source sounds, and Start
    // has yet to take it over.
    virtual bool IsScheduledStartTakenUp() = 0;
    // Ends the source in the mix exactly where it plays the item position iPosition (its
    // Cue Out), so that it stops at that frame and a start tied to that position follows
    // with the next one; false when the way there is not certain (as for GetAnchor) or the
    // source is in no mixer. It lasts until DisarmEnd or the source leaves the mixer
    // (pause, stop).
    virtual bool ArmEnd(double iPosition) = 0;
    virtual void DisarmEnd() = 0;
    // The item position the source plays where the mixer delivers its clock byte
    // iClockBytes, playing on steadily from where it is; below 0 when the way there is not
    // certain (as for GetAnchor) or the byte has been delivered already.
    virtual double GetPositionAtClock(std::int64_t iClockBytes) = 0;

    // Cancels a pending start of the channel in its mixer at once, without a lock (the
    // source stays armed and silent until it is withdrawn or started). // any thread
    static void WithdrawPending(std::uint32_t iChannel) noexcept;
};

// A source that gives back what it plays with (its channel, and with it the decoder, the
// read-ahead ring and its reader thread, and its place in the mixer) as soon as its owner
// is done with it, whoever else still holds the object; it plays nothing afterwards.
// Called from a normal thread.
class IBassReleasableSource : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8D3F6A21-5B7C-4E90-A1D4-37C2E9F0B615}");

    virtual void ReleasePlayback() = 0;
};

// A source whose fade-out can be armed to begin at exactly the frame where it plays a
// position (the item's Fade Out point), rather than when the notification of the marker
// arrives. Asked under the source's lock from a normal thread.
class IBassScheduledFade : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B4A7D2E9-3C61-4F0B-8E25-91D6C0A7F352}");

    // Arms a fade-out over iDuration seconds that begins where the source plays the item
    // position iPosition; its end stops the source as any fade's end does. It replaces a
    // fade armed before, and any fade, volume change, pause or start of the source
    // replaces it. False when the source has played past the position already, or cannot.
    virtual bool ArmFadeOut(double iPosition, double iDuration) = 0;
    // Withdraws an armed fade that has not begun.
    virtual void DisarmFadeOut() = 0;
};
