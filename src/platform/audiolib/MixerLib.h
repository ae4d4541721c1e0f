#pragma once

// Mixers and splitters of the audio layer: the functions on top of AudioLib.h.
//
// A mixer stream is a channel (a handle like any other, pulled with ReadData or by a
// device) that pulls its source channels, resamples each to its own rate, routes the
// source's channels onto its own through a channel matrix, applies a volume envelope
// and adds them up. A mixer can be the source of another mixer.
//
// A split stream is one more reader of a source channel: the splits of one source share
// a buffer, and a split that needs data beyond it reads the source (unless it is a
// slave, which only reads what another split has already read).
//
// Units: positions and lengths of a source in a mixer are in bytes of the source
// (GetPosition, SetPosition, Pos syncs); start delays, lengths given to
// MixerAddChannelEx and envelope positions are in bytes of the mixer (its frames ×
// channels × 4). Each call sets the thread's last error (LastError) as in AudioLib.h.
//
// Threads. The functions are `// any thread`, and may also be called from a mix-time
// sync procedure of the mixer (on its pulling thread): they never wait for the mixer.
// The mixing itself, inside the mixer's pull, neither allocates nor blocks: the source
// list, matrices, envelopes and syncs are immutable snapshots that the calls here
// replace and free later on a normal thread; flags and pending positions are atomics.

#include "platform/audiolib/AudioLib.h"

#include <cstdint>

namespace audiolib {

namespace mixer {
    // Creation flags of a mixer (or-ed with flags::SampleFloat, flags::StreamDecode).
    // End: the mixer ends when no source is active (SetPosition of the mixer starts it
    // again). NonStop: silence instead of a stall without active sources. Offline: the
    // mixer is only pulled with ReadData, off the audio thread (rendering into a file):
    // its sources are not prepared for real-time pulls, so a file stream added to it
    // gets no reader thread and decodes inside the mixer's pull. Pulled in real time,
    // such sources deliver nothing.
    inline constexpr std::uint32_t End = 0x10000;
    inline constexpr std::uint32_t NonStop = 0x20000;
    inline constexpr std::uint32_t Offline = 0x80000;

    // Flags of a source channel in a mixer (MixerAddChannel, MixerChannelFlags).
    // ChanMatrix: routed through the matrix of MixerChannelSetMatrix. ChanPause: not
    // pulled, silent, its time (envelope, start delay) stands still. ChanAutoFree: the
    // source channel is freed when it ends in the mixer. ChanDownmix: a source with more
    // channels than a 1- or 2-channel mixer is mixed down.
    inline constexpr std::uint32_t ChanMatrix = 0x10000;
    inline constexpr std::uint32_t ChanPause = 0x20000;
    inline constexpr std::uint32_t ChanAutoFree = 0x40000;
    inline constexpr std::uint32_t ChanDownmix = 0x400000;

    // Envelope types.
    inline constexpr std::uint32_t EnvVolume = 2;
} // namespace mixer

namespace split {
    // Creation flag of a split stream: read only what the other splits have read already.
    inline constexpr std::uint32_t Slave = 0x1000;
} // namespace split

// --- Mixers --------------------------------------------------------------------------

// A mixer of iChannels channels at iRate. iFlags: mixer::End, mixer::NonStop.
THandle CreateMixerStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags);

// Adds a source channel with mixer channel flags. A channel is in one mixer at most
// (IllegalParam when it is in one already, or is the mixer itself).
bool MixerAddChannel(THandle iMixer, THandle iChannel, std::uint32_t iFlags);
// The same, with a start delay (silence before the source starts, in mixer bytes) and a
// length limit (mixer bytes of the source to play, 0 = all). Reaching the limit ends
// the source in the mixer as its own end does.
bool MixerAddChannelEx(THandle iMixer, THandle iChannel, std::uint32_t iFlags,
    std::int64_t iStartBytes, std::int64_t iLengthBytes);
// Takes a source out of its mixer (its syncs at mixer time go with it). When it returns
// the mixer no longer pulls the source: it waits for a pass of the mix in progress on
// another thread (not when called on a mixing thread). FreeChannel of a source does the
// same first, and FreeChannel of a mixer takes all its sources out (and frees those
// with ChanAutoFree).
bool MixerChannelRemove(THandle iChannel);
// The mixer that a source is in; 0 (Handle) when it is in none.
THandle MixerChannelGetMixer(THandle iChannel);
// Sets the flags in iMask to those of iFlags, and returns the flags then in force;
// 0xFFFFFFFF on error. ChanPause, ChanAutoFree, ChanDownmix and ChanMatrix can be set.
std::uint32_t MixerChannelFlags(THandle iChannel, std::uint32_t iFlags, std::uint32_t iMask);
// The same from a mixer-time sync procedure of the source (iChannel, the handle the
// procedure was given), reached through the mixer's pull in progress: no lock, no
// allocation. ChanPause and ChanAutoFree only (IllegalParam for others); Handle for any
// other channel or outside such a procedure. // audio thread: a mixer-time procedure
std::uint32_t MixerChannelFlagsInPull(THandle iChannel, std::uint32_t iFlags, std::uint32_t iMask);

// The channel matrix: one row per mixer channel, one column per source channel
// (mixer channels × source channels floats; the entry of output o and input i is at
// o × source channels + i). Used with ChanMatrix (ChanMatrix is set by it).
bool MixerChannelSetMatrix(THandle iChannel, const float* iMatrix);
bool MixerChannelGetMatrix(THandle iChannel, float* oMatrix);

// A volume envelope: nodes of (position in mixer bytes, linear factor), positions
// rising. Between nodes the factor moves linearly; before the first node it is the
// first value, after the last the last. The envelope's position counts the mixer bytes
// of the source that were mixed (not the start delay, not while paused or stalled)
// and starts at 0 when the envelope is set. No nodes removes the envelope.
struct TMixerNode {
    std::int64_t Position = 0;
    float Value = 1.0f;
};
bool MixerChannelSetEnvelope(
    THandle iChannel, std::uint32_t iType, const TMixerNode* iNodes, std::uint32_t iCount);
bool MixerChannelSetEnvelopePos(THandle iChannel, std::uint32_t iType, std::int64_t iBytes);
// The envelope's position (-1 with NotAvailable when there is none) and its factor.
std::int64_t MixerChannelGetEnvelopePos(THandle iChannel, std::uint32_t iType, float* oValue);
// Where the envelope last set (none too: setting no nodes) took effect: the mixer's clock
// (oTime, mixer bytes) and the source byte (oBytes) of the first frame the mix delivered
// with it. A new envelope acts from the round of the mix that first reads it, which may
// be a round in progress when it was set, before the clock the caller read then.
// NotAvailable until the mix has delivered a frame of the source since (the source
// paused, stalled or in its start delay).
bool MixerChannelGetEnvelopeStart(THandle iChannel, std::int64_t& oTime, std::int64_t& oBytes);

// The source's position as heard through the mixer: the source byte that the mixer's
// last delivered frame came from (what the mixer read ahead of that is not counted).
std::int64_t MixerChannelGetPosition(THandle iChannel);
// Moves the source to a byte position (SetPosition of the source) and drops what the
// mixer had read ahead of it; an ended source plays again.
bool MixerChannelSetPosition(THandle iChannel, std::int64_t iBytes);
// The source byte the mixer will have delivered of the source when its clock reaches mixer
// byte iTime, the source playing on steadily from where it is: the same answer whenever
// it is asked before then. -1 when the clock is past iTime or the source is paused, held
// or ended.
std::int64_t MixerChannelGetPositionAt(THandle iChannel, std::int64_t iTime);
// The same from a mixer-time sync procedure of the source (a loop at mixer time): the
// source's own seek is a request that its next pull, in this round of the mix, carries
// out, so that nothing waits for its lock. Handle for any other channel or outside such a
// procedure. // audio thread: a mixer-time procedure
bool MixerChannelSetPositionInPull(THandle iChannel, std::int64_t iBytes);

// The mixer's clock: the frames it has mixed since it was created, in mixer bytes. It
// runs whenever the mixer is pulled and delivers (silence included), whatever its
// sources do; SetPosition of the mixer does not move it. -1 on error.
std::int64_t MixerGetTime(THandle iMixer);
// Schedules the source's start at mixer time iTime (bytes of the mixer's clock): the
// source is paused now, and the mix unpauses it at the start of the round in which the
// clock reaches iTime, so that the source's first frame is the mixer's frame at iTime
// (a time already passed starts it with the next frame mixed). While a start is pending
// the mixer's clock runs on even when no source is active. iTime -1 cancels a pending
// start, leaving the source paused; so does setting or clearing ChanPause through
// MixerChannelFlags. The handshake is one atomic: the mix takes it up without a lock.
bool MixerChannelScheduleStart(THandle iChannel, std::int64_t iTime);
// Schedules the source's start at the frame where the mixer delivers byte iLeaderBytes of
// another source of the same mixer, iLeader (its timeline as the mixer counts it: the
// frames pulled from it since it joined or was moved): the source is paused now, and the
// mix unpauses it at the start of the round that follows the leader's frame, rounds being
// cut there as for a Pos sync, so that the source's first frame is the mixer's frame after
// the leader's. It follows the leader through stalls and moves: the start comes when the
// leader plays onto that byte (reaching it by a move onto exactly that byte counts, a move
// past it does not); a leader that leaves the mixer first lets it come with the next
// frame mixed. Cancelled as a start on the clock is. IllegalParam for a leader that
// is the source itself or in another mixer. With iNotBeforeTime (mixer bytes of the
// clock, -1 for none) the start comes no earlier than that: a leader that gets there
// sooner leaves a start on the clock at iNotBeforeTime.
bool MixerChannelScheduleStartWith(
    THandle iChannel, THandle iLeader, std::int64_t iLeaderBytes, std::int64_t iNotBeforeTime = -1);
// The pending scheduled start of the source: mixer bytes of the clock, or for a start
// tied to a leader the leader's byte (oLeader, when given, receives the leader or 0); -1
// when none is pending (never set, cancelled, or taken up by the mix), or on error.
std::int64_t MixerChannelGetScheduledStart(THandle iChannel, THandle* oLeader = nullptr);
// The mixer clock byte at which the mix took up the source's scheduled start (its first
// frame); -1 when it took none up since the source was last scheduled, or on error.
std::int64_t MixerChannelGetStartedTime(THandle iChannel);
// The mixer clock byte at which the mix delivered the source's first frame since it joined
// the mixer (later than it joined when its data came late); -1 until it has, or on error.
std::int64_t MixerChannelGetHeardTime(THandle iChannel);
// Ends the source in the mix after its byte iBytes (its timeline as the mixer counts it): the
// mix cuts its rounds there and treats the source as ended at that frame (its End syncs
// fire, a start tied to it follows with the next frame); -1 withdraws it. The source's own
// data and position are left alone: moving it plays it again. One atomic, no lock of the
// mix. Leaving the mixer forgets it.
bool MixerChannelSetEnd(THandle iChannel, std::int64_t iBytes);
// How long ago, in nanoseconds of the layer's clock (Clock.h), the mixer delivered clock
// byte iTime (negative: how long until it will), reckoned from its latest pull, whose
// frames count as delivered at the moment it ended, or on the timeline of the pulls
// before where it ended late (a late pull finds the device's buffer lower, and its frames
// sound no later). A device plays what it pulled one buffer length later, so times from
// here lie that fixed latency before the sound; the
// next frame a source joining now plays is the clock's current byte. False
// (NotAvailable) when the mixer was not pulled within the last second.
bool MixerGetTimeAge(THandle iMixer, std::int64_t iTime, std::int64_t& oNanoseconds);

// Syncs at mixer time. sync::Pos (param: source bytes) fires when the mixer delivers
// the frame of that source position; sync::End when it has delivered the source's last
// frame (or the length limit), with the data of the source's own End sync (0, or the
// error that cut the source short). With sync::MixTime the procedure runs inside the
// mixer's pull at that frame, else on the layer's sync thread. sync::OneTime as usual.
THandle MixerChannelSetSync(
    THandle iChannel, std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser);
bool MixerChannelRemoveSync(THandle iChannel, THandle iSync);

// --- Splitters -----------------------------------------------------------------------

// A new reader of iSource. iFlags: split::Slave. iChannelMap: the source channel of each
// split channel, ended by -1 (nullptr: all channels as they are). The split starts at
// the data the source delivers next. A split ends once the source has ended (or its
// handle was freed) and the split has read all that was buffered. A split in a mixer
// with mixer::ChanAutoFree is freed then.
THandle SplitStreamCreate(THandle iSource, std::uint32_t iFlags, const int* iChannelMap);
// The source of a split.
THandle SplitStreamGetSource(THandle iSplit);
// For a split: the bytes (of the split) buffered ahead of it. For a source: the bytes
// (of the source) in its split buffer. -1 on error.
std::int64_t SplitStreamGetAvailable(THandle iHandle);
// Puts a split into slave mode (it reads only what the other splits have read) or takes
// it out; the next read of the split follows the new mode.
bool SplitStreamSetSlave(THandle iSplit, bool iSlave);
// Moves a split to the newest data of the buffer (a source: all its splits).
bool SplitStreamReset(THandle iHandle);
// Moves a split iOffsetBytes (source bytes) behind the newest data, as far as the
// buffer reaches back, so that it delivers that part again or late.
bool SplitStreamResetEx(THandle iSplit, std::int64_t iOffsetBytes);

// The length of a source's split buffer in milliseconds (2000 at first); buffers
// created afterwards use a new value. // any thread
std::uint32_t GetSplitBufferMs();
void SetSplitBufferMs(std::uint32_t iMilliseconds);

} // namespace audiolib
