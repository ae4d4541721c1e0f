#pragma once

// TBassStreamAudioSource: plays one client stream of live stream data (an internet
// stream, a record input, a test signal) on a logical playback device. A live source has
// no timeline: it cannot be cued or positioned; it fades in at every start, plays and
// stops. Its channel sits in the device mixer for the source's whole life, silent (muted
// by its volume envelope in the mix) while stopped, so the live signal runs on underneath;
// a start and a stop act on the mix from the next frame it delivers.
//
// A lost connection ends the source as its time-out says: -1 at once, 0 never, n > 0 once
// a reconnection attempt reports n seconds without connection. A new stream title is
// logged as the item's current title while the source plays and logs.
//
// Threads: any thread under the source's lock (see BaseBassAudioSource.h); the stream
// data's messages arrive on the source's message queue.

#include "audio/BaseBassAudioSource.h"

#include "audio/AudioLibRoutines.h"

class IBassStreamData;

class TBassStreamAudioSource : public TBaseBassAudioSource {
public:
    static const TClassInfo& ClassInfo();

    // Takes a client stream of iStreamData and joins iMixer, silent. iTimeout in seconds,
    // iDelay and iFadeIn in seconds. Raises when the client stream or the delay effect
    // cannot be set up; the client stream goes back then.
    TBassStreamAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer,
        const Ref<IBassStreamData>& iStreamData, std::int32_t iTimeout, double iDelay,
        double iFadeIn);

    TAudioSourceCapabilities GetCapabilities() override;
    bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) override;
    void ChangeDevices(const TPlaybackDeviceSet& iDevices) override;

    Ref<IBassStreamData> GetStreamData() const;
    bool IsActive();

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

    Ref<IBassStreamData> fStreamData;
    std::int32_t fTimeout;
    double fDelay;
    double fFadeIn;
    bool fIsActive = false;
    bool fTimeoutSent = false;
    // The mixer's clock byte at the last start and when that was heard (DoGetStartTime).
    std::int64_t fStartClock = -1;
    std::optional<TDateTime> fStartTime;
    // The mix has not delivered the first frame of the last start yet.
    bool fFirstFramePending = false;
    TMessageHandle fObserverHandle = 0;
    audiolib::THandle fDelayFX = 0;
};
