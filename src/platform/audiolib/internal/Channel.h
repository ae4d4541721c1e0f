#pragma once

// TChannel: one channel of the audio layer and its pull path. A derived class supplies
// raw frames (ReadSource); the base fires position, end, stall and slide syncs at the
// exact frame, runs the DSP chain (procedures and effects by priority) and applies the
// volume attribute with its slide, and keeps the position.
//
// Mixers and devices pull channels with Pull(..., iRealTime = true): the lock is then
// only tried, and nothing on that path allocates, blocks or does I/O, provided the
// channel's source does not (push and procedure streams, read-ahead decoding streams).
// A busy channel (a seek, closing) delivers that block as silence,
// counted in Underruns, and its next real-time pull first skips as many frames: a
// skipped block is made up, so the source keeps its place on the puller's timeline.
//
// The hot state needs no lock: the position and activity are published in atomics, the
// volume and its slides travel to the puller through a bounded command queue (a full
// queue is the sender's error, never a wait). Until a channel was first pulled in real
// time, volume commands take effect at once under the lock. A slide may wait for a frame
// of the timeline: it travels the same queue and waits in the puller's state, which cuts
// its blocks there, so that it begins at exactly that frame. The sync and DSP lists are
// published as snapshots: adding, removing and reordering build a new list under a lock
// of their own and swap it in, so they never hold the channel's lock; a list the puller
// may still be reading is freed later, by a thread that does not pull (see TSnapshots).
// The channel's lock serves seeks, closing and effect parameters.
//
// One puller at a time. Channels are shared (std::shared_ptr); whoever pulls on an
// audio thread keeps its reference until a normal thread can drop it, so that a
// channel is never destroyed on the audio thread.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/CommandQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audiolib {

class TFXUnit;

class TChannel : public std::enable_shared_from_this<TChannel> {
public:
    TChannel(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags);
    virtual ~TChannel();
    TChannel(const TChannel&) = delete;
    TChannel& operator=(const TChannel&) = delete;

    THandle Handle() const { return fHandle; }
    void SetHandle(THandle iHandle) { fHandle = iHandle; }
    std::uint32_t Rate() const { return fRate; }
    std::uint32_t Channels() const { return fChannels; }
    std::uint32_t Flags() const { return fFlags; }
    std::uint32_t FrameBytes() const { return fChannels * 4; }
    virtual std::uint32_t Type() const { return ctype::Stream; }
    virtual QString FileName() const { return {}; }

    // Pulls up to iFrames frames into oBuffer (interleaved floats). Returns the frames
    // delivered: fewer at the end or in a stall, -1 when the end had already been
    // delivered. // audio thread with iRealTime, else any thread
    int Pull(float* oBuffer, int iFrames, bool iRealTime);
    // Blocks the real-time path missed because the channel was busy.
    std::uint64_t Underruns() const { return fUnderruns.load(std::memory_order_relaxed); }
    // Blocks made silent because a DSP procedure threw.
    std::uint64_t Errors() const { return fErrors.load(std::memory_order_relaxed); }
    // What ended the channel's data: OK for its end, else the failure that cut it
    // short (an internet stream's read time-out). // any thread
    virtual TErrorCode EndError() const { return TErrorCode::OK; }

    // The rest: any thread but the audio thread (they lock and may allocate), or a
    // procedure of this channel.
    virtual std::int64_t LengthFrames() const { return -1; }
    std::int64_t PositionFrames();
    bool SetPositionFrames(std::int64_t iFrame, TErrorCode& oError);
    TActivity Activity();
    // A seek asked for without the channel's lock: the next pull carries it out before
    // it reads (missed blocks are then made up from the new position). Position when
    // beyond the length. // any thread, the audio thread too: no lock, no allocation
    bool RequestSeek(std::int64_t iFrame, TErrorCode& oError);

    // The channel whose mix-time sync procedure runs on this thread now, inside that
    // channel's pull; nullptr outside one. A procedure reaches its channel (and the
    // effects in its chain, FindFX) through it, without the handle table. // audio thread
    static TChannel* InPullChannel();
    // Moves the channel from a mix-time procedure of its own: the position changes at
    // once and the pull goes on from there. It takes no lock: the pull holds it. A
    // channel that plays another (a tempo stream) moves that one by RequestSeek.
    // // a mix-time procedure of this channel
    bool SeekInPull(std::int64_t iFrame, TErrorCode& oError);

    // The base has the volume attribute; a derived channel (a tempo stream) adds its
    // own by overriding these and passing Volume on.
    virtual bool HasAttribute(TAttribute iAttribute) const
    {
        return iAttribute == TAttribute::Volume;
    }
    virtual bool SetAttribute(TAttribute iAttribute, float iValue, TErrorCode& oError);
    virtual bool GetAttribute(TAttribute iAttribute, float& oValue, TErrorCode& oError);
    bool SlideAttribute(
        TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds, TErrorCode& oError);
    // A slide that begins when the pull reaches frame iFrame; below 0 withdraws one that
    // waits. It waits in the puller's state: blocks are cut at its frame as at a Pos
    // sync, and any later volume command replaces it.
    bool SlideAttributeAt(TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds,
        std::int64_t iFrame, TErrorCode& oError);
    bool IsSliding(TAttribute iAttribute);

    THandle AddSync(std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser,
        TErrorCode& oError);
    bool RemoveSync(THandle iSync);
    THandle AddDSP(TDSPProc* iProc, void* iUser, std::int32_t iPriority);
    THandle AddFX(std::unique_ptr<TFXUnit> iUnit, std::int32_t iPriority);
    bool RemoveDSP(THandle iDSP); // DSP procedures and effects alike
    bool SetDSPPriority(THandle iDSP, std::int32_t iPriority);
    TFXUnit* FindFX(THandle iFX); // under the caller's LockGuard
    // The effect, held for the caller, found without the channel's lock. // not the audio thread
    std::shared_ptr<TFXUnit> SharedFX(THandle iFX);

    virtual QByteArray Tags(TTagType iType) { return {}; }

    // What Detach removed that is known beyond the channel: the syncs registered with the
    // sync thread and the effects, whose handles the registry maps to the channel.
    struct TDetached {
        std::vector<THandle> Syncs;
        std::vector<THandle> Effects;
    };
    // Removes every sync, DSP and effect (the handle goes away).
    TDetached Detach();
    // Lets go of the source (files, user procedures): called when the handle is freed,
    // so that nothing reads the source afterwards, whoever still holds the channel.
    virtual void CloseSource() { }
    // Readies the channel to be pulled in real time: a decoding stream (and the source
    // of a split) switches to read-ahead. Mixers and devices call it on what they are
    // given to play. // any thread but the audio thread
    virtual void PrepareRealTime() { }

    // The channel's lock; its holder reads the lists like the puller does.
    class TLockGuard {
    public:
        explicit TLockGuard(TChannel& iChannel);
        ~TLockGuard();
        TLockGuard(const TLockGuard&) = delete;
        TLockGuard& operator=(const TLockGuard&) = delete;

    private:
        TChannel& fChannel;
        std::unique_lock<std::recursive_mutex> fLock;
    };
    TLockGuard LockGuard() { return TLockGuard(*this); }

protected:
    // Delivers up to iFrames raw frames; sets oEnded when the source has no more data
    // after those, oStalled when it has none for now. Called with the lock held.
    virtual int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) = 0;
    // Moves the source to the frame. Called with the lock held.
    virtual bool SeekSource(std::int64_t iFrame, TErrorCode& oError);
    // Called at the end of each pull that delivered data (e.g. to look at stream metadata).
    virtual void AfterPull() { }
    // The channel's timeline. A channel whose positions are not the frames it delivers (a
    // tempo stream counts in its source's frames) tells how many frames it must deliver
    // to move iDistance positions on, and where iFrames delivered frames took it from
    // iPosition; iTarget, when not -1, is the position the block was cut to reach (a
    // sync), which it then lands on exactly. Called with the lock held.
    virtual std::int64_t FramesToReach(std::int64_t iDistance) { return iDistance; }
    virtual std::int64_t AdvancePosition(std::int64_t iPosition, int iFrames, std::int64_t iTarget)
    {
        return iTarget >= 0 ? iTarget : iPosition + iFrames;
    }
    // Fires the syncs of a type with data (e.g. Meta from a derived class). Lock held.
    void FireSyncs(std::uint32_t iType, std::uint32_t iData);
    // Whether the pull in progress is a real-time one (for ReadSource of a mixer, which
    // pulls its own sources the same way).
    bool PullIsRealTime() const { return fRealTimePull; }
    // Whether the channel's own pull is running (asked by SeekSource: the seek then
    // comes from a mix-time procedure on the pulling thread, which must not wait for
    // another channel's lock). Lock held.
    bool InPull() const { return fInPull; }

    std::recursive_mutex fLock;

private:
    struct TSync {
        THandle Handle;
        std::uint32_t Type; // with MixTime/OneTime bits
        std::int64_t Param; // Pos: frame
        TSyncProc* Proc;
        void* User;
        // Set by the puller (a one-time sync fired) or a remover; a removed sync stays in
        // the snapshot the puller may be reading and leaves the next one.
        std::atomic<bool> Removed { false };
    };
    struct TDSP {
        THandle Handle;
        std::int32_t Priority;
        std::uint64_t Order;
        TDSPProc* Proc;
        void* User;
        std::shared_ptr<TFXUnit> Unit; // shared by the entries of a reordering
        std::atomic<bool> Removed { false };
    };
    using TSyncList = std::vector<std::shared_ptr<TSync>>;
    using TDSPList = std::vector<std::shared_ptr<TDSP>>;

    // A list published to the puller: writers (under fListMutex) build a new one and swap
    // it in; the one replaced is kept until no read that may have started on it can still
    // run. Readers are the holders of the channel's lock (the puller among them), counted
    // in fReaders; each outermost read that ends advances fReadGeneration.
    template <class TList> class TSnapshots {
    public:
        TSnapshots();
        const TList& Current() const { return *fCurrent.load(std::memory_order_seq_cst); }
        // The writer's copy to change and Publish. Under fListMutex.
        const TList& Latest() const { return *fLatest; }
        void Publish(TList iList, const TChannel& iChannel);
        // Frees the lists no read can reach any more.
        void Reclaim(const TChannel& iChannel);

    private:
        std::atomic<const TList*> fCurrent;
        std::unique_ptr<TList> fLatest;
        std::vector<std::pair<std::uint64_t, std::unique_ptr<TList>>> fRetired;
    };

    void BeginRead();
    void EndRead();
    // Whether no read of this channel runs now, or none that began before iGeneration.
    bool ReadsEndedSince(std::uint64_t iGeneration) const;
    // After a removal: waits until no read that may still call the removed procedure runs
    // (unless this thread is reading, a procedure removing itself).
    void WaitForReadsBefore(std::uint64_t iGeneration) const;
    struct TSlide {
        bool Active = false;
        float From = 0;
        float To = 0;
        std::int64_t Total = 0;
        std::int64_t Done = 0;
        std::uint32_t Seq = 0; // the command that started it
    };
    // A volume change on its way to the puller. Seq: non-zero for a slide that runs.
    struct TVolumeCommand {
        float Value = 1.0f;
        std::int64_t Frames = 0;
        bool Slide = false;
        std::uint32_t Seq = 0;
        // A slide that waits for its frame (-1: none; -2: withdraw the waiting one), and
        // the slide asked for before it, which its start replaces unless another came.
        std::int64_t At = -1;
        std::uint32_t PreviousSeq = 0;
    };
    struct TWaitingSlide {
        bool Active = false;
        std::int64_t At = 0;
        TVolumeCommand Command;
    };
    static constexpr std::size_t kCommandCapacity = 256;

    int PullLocked(float* oBuffer, int iFrames);
    // The seek proper: the source moves, the position and the end state follow. Lock held.
    bool SeekLocked(std::int64_t iFrame, TErrorCode& oError);
    // Carries out a seek that RequestSeek left for the pull. Lock held.
    void TakeSeekRequest();
    void Publish();
    bool SendVolume(
        float iValue, std::int64_t iFrames, bool iSlide, TErrorCode& oError, std::int64_t iAt = -1);
    void ApplyCommands();
    void StartSlide(const TVolumeCommand& iCommand);

    void Fire(TSync& ioSync, std::uint32_t iData);
    void FirePositionSyncs();
    std::int64_t NextSyncFrame() const;
    void Process(float* ioBuffer, int iFrames);
    void ApplyVolume(float* ioBuffer, int iFrames);
    // Publishes the syncs without the removed ones. Under fListMutex.
    void PublishSyncs(TSyncList iSyncs);
    void PublishDSPs(TDSPList iDSPs);

    THandle fHandle = 0;
    std::uint32_t fRate;
    std::uint32_t fChannels;
    std::uint32_t fFlags;

    std::atomic<std::int64_t> fPosition { 0 };
    std::int64_t fSyncCheckedAt = -1; // position whose Pos syncs have fired
    bool fEnded = false;
    bool fEndDelivered = false;
    bool fStalled = false;
    bool fRealTimePull = false;
    bool fInPull = false;
    std::atomic<std::int64_t> fSeekRequest { -1 }; // RequestSeek's frame; -1 none

    std::mutex fListMutex; // the writers of the lists, one at a time
    std::atomic<int> fReaders { 0 };
    std::atomic<std::uint64_t> fReadGeneration { 0 };
    TSnapshots<TSyncList> fSyncs;
    TSnapshots<TDSPList> fDSPs;
    std::uint64_t fDSPOrder = 0; // under fListMutex

    // Published for readers on other threads.
    std::atomic<TActivity> fActivity { TActivity::Playing };
    std::atomic<bool> fEndDeliveredShared { false };
    std::atomic<std::int64_t> fOwed { 0 }; // frames the real-time puller missed
    std::atomic<bool> fRealTimeUser { false }; // pulled in real time at least once

    // The puller's volume state (lock held), and what readers see of it.
    float fVolume = 1.0f;
    TSlide fVolumeSlide;
    TWaitingSlide fWaitingSlide;
    std::atomic<float> fVolumeShared { 1.0f };
    std::atomic<std::uint32_t> fSlideSeq { 0 }; // the slide last asked for; 0 none
    std::atomic<std::uint32_t> fSlideEndedSeq { 0 }; // the slide last ended
    std::mutex fSendMutex; // senders of volume commands, one at a time
    std::uint32_t fSendSeq = 0; // under fSendMutex
    TCommandQueue<TVolumeCommand, kCommandCapacity> fCommands;

    std::atomic<std::uint64_t> fUnderruns { 0 };
    std::atomic<std::uint64_t> fErrors { 0 };
};

} // namespace audiolib
