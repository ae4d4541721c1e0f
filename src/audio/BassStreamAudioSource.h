#pragma once

// TBassStreamAudioSource: plays one client stream of live stream data (an internet
// stream, a record input, a test signal) on a logical playback device. A live source has
// no timeline: it cannot be cued or positioned; it fades in at every start, plays and
// stops. Its channel sits in the device mixer for the source's whole life, silent (muted
// by its volume envelope in the mix) while stopped, so the live signal runs on underneath;
// a start and a stop act on the mix from the next frame it delivers.
//
// An item clock that conducts the source can tie its end, and a next item's start, to the
// mix (IBassScheduledStart): positions count seconds of the source's own frames from the
// frame from which its last start sounds. An armed end ends the channel in the mix after
// exactly that frame ("BASS_MIXEND" ends the source then); a stop, pause or new start
// withdraws it, and a channel the mix ended joins it again, silent. Its start is never
// armed: it joins the mix with the next frame.
//
// A lost connection ends the source as its time-out says: -1 at once, 0 never, n > 0 once
// a reconnection attempt reports n seconds without connection. A new stream title is
// logged as the item's current title while the source plays and logs.
//
// Threads: any thread under the source's lock (see BaseBassAudioSource.h); the stream
// data's messages arrive on the source's message queue.

#include "audio/BaseBassAudioSource.h"
#include "audio/BassLiveAnchor.h"

#include "audio/AudioLibRoutines.h"

class IBassStreamData;

class TBassStreamAudioSource : public TBaseBassAudioSource, public TBassLiveAnchor {
public:
    static const TClassInfo& ClassInfo();

    // Takes a client stream of iStreamData and joins iMixer, silent. iTimeout in seconds,
    // iDelay and iFadeIn in seconds. Raises when the client stream or the delay effect
    // cannot be set up; the client stream goes back then.
    TBassStreamAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer,
        const Ref<IBassStreamData>& iStreamData, std::int32_t iTimeout, double iDelay,
        double iFadeIn);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TAudioSourceCapabilities GetCapabilities() override;
    bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;

    Ref<IBassStreamData> GetStreamData() const;
    bool IsActive();

    // IBassScheduledStart: an anchor and an end while the source plays.
    bool GetAnchor(double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel,
        std::int64_t& oBytes) override;
    bool ArmEnd(double iPosition) override;
    void DisarmEnd() override;

protected:
    ~TBassStreamAudioSource() override;

    void SetupChannel() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    // Where the mix delivers the first frame of the start.
    std::optional<TDateTime> DoGetStartTime() override { return fStartTime; }
    bool DoStartTimePending() override { return fFirstFramePending; }
    QString DoGetDynamicTitle() override;

private:
    // Adds the channel to fMixer for region 0, paused while its matrix is set.
    void JoinMixer(bool iActive);
    // Silences the channel in the mix from the next frame the mix delivers, or lets it
    // sound again.
    void MuteInMix(bool iMuted);
    // Lets the channel sound again from the next frame the mix delivers, rising from 0 to
    // full over iSeconds.
    void FadeInInMix(double iSeconds);
    // The channel's byte iSeconds after the frame from which the last start sounds.
    std::int64_t BytesAfterStart(double iSeconds) const;
    // Withdraws an armed end; a channel that the mix ended there joins the mix again,
    // silent, so that the live signal runs on underneath.
    void ReleaseEnd();
    // The mix pulls the channel no more (it ended it).
    bool EndedInMix();
    // The start moves to the frame from which the mix let the channel through (its fade-in
    // began), and an armed end with it. True while the mix has not delivered that frame
    // yet (a stalled stream), asked again as AskAgain does. Under the source's lock.
    bool UnmutedInMix();
    // Has the mix report its next frame, while the start is less than kDataWait of the
    // mixer's clock ago; false when it is not asked again. Under the source's lock.
    bool AskAgain();
    // An internet stream that connected as it started plays silence until its download has
    // data: its start counts from the frame of the mix that delivers the first, and an armed
    // end with it. True while that has not come yet (for at most kDataWait), the mix asked
    // to report its next frame again. Under the source's lock.
    bool AwaitData();
    static constexpr double kDataWait = 2.0;

    Ref<IBassStreamData> fStreamData;
    std::int32_t fTimeout;
    double fDelay;
    double fFadeIn;
    bool fIsActive = false;
    bool fTimeoutSent = false;
    // The mixer's clock byte at the last start and when that was heard (DoGetStartTime).
    std::int64_t fStartClock = -1;
    // The channel's byte that the mix delivers first after the last start; -1 for none.
    std::int64_t fStartByte = -1;
    // An end armed in the mix, and the mixer's End sync that reports it.
    bool fEndArmed = false;
    double fEndPosition = 0;
    audiolib::THandle fEndSync = 0;
    std::optional<TDateTime> fStartTime;
    // The mix has not delivered the first frame of the last start yet.
    bool fFirstFramePending = false;
    TMessageHandle fObserverHandle = 0;
    audiolib::THandle fDelayFX = 0;
};
