#pragma once

// TBaseBassAudioSource: the base of every source that plays one channel of the audio
// library layer into a device mixer (file, live stream and container sources). A
// subclass creates the channel, stores it in fChannel and calls SetupChannel, which
// places the end-of-file sync, the amplification effect and the level meter. Volume and
// amplification are two decibel offsets that add up in that one effect, so the channel's
// volume attribute stays free for fades: a fade-out slides it to 0 and its end posts
// "BASS_ENDOFFADE", which stops the source and reports "AUDIOSOURCE_ENDOFFADE".
//
// The sync procedures run on the layer's sync thread: they read only fCallbackInfo and
// post the source's own messages ("BASS_EOF", "BASS_ENDOFFADE", "BASS_MARKERSYNC",
// "BASS_CUESYNC") to its queue; the reaction to each runs in HandleMessage on the source's
// message thread, inside an update.
//
// Threads: any thread under the source's lock; see BaseAudioSource.h. The source owns its
// channel and frees it in its destructor before it lets go of the instance that the
// procedures post through.

#include "audio/BassAudioSourceIntf.h"
#include "audio/BaseAudioSource.h"

#include "platform/audiolib/AudioLib.h"

#include <optional>

class IBassAudioModule;
class IBassMixer;

class TBaseBassAudioSource : public TBaseAudioSource,
                             public virtual IBassAudioSource,
                             public virtual ILevelInfo {
public:
    static const TClassInfo& ClassInfo();

    TBaseBassAudioSource(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassAudioSource
    std::uint32_t GetChannel() override { return fChannel; }
    // The meter on the channel; null before SetupChannel.
    Ref<ILevelInfo> GetLevelInfo() override { return fLevelInfo; }
    // ILevelInfo: the meter's levels; none before SetupChannel.
    std::vector<float> GetLevels() override;

protected:
    ~TBaseBassAudioSource() override;

    // Called by the subclass right after it stored a new channel: raises EBassAudio with
    // the layer's error text when fChannel is 0, then places the end-of-file sync, the
    // amplification effect and the meter, and calls ItemChanged.
    virtual void SetupChannel();

    void DoFadeOut(double iDuration) override;
    void DoSetVolume(float iValue) override;
    void DoSetAmplification(float iValue) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    // Removes the markers' syncs, releases the meter and frees the channel; a second call
    // does nothing. Subclasses whose channel reads from their own members call it in their
    // destructor (and when their constructor fails after the channel exists).
    void ReleaseChannel() noexcept;
    // Volume + amplification into the effect.
    void UpdateAmplification();
    // Raises EBassAudio "BASS_ChannelSetSync: error %s" when iSync is 0.
    static audiolib::THandle CheckSync(audiolib::THandle iSync);
    // The sync that reports the end of the next volume slide as "BASS_ENDOFFADE"; only the
    // last fade asked for reports its end.
    void PlaceEndOfFadeSync();
    // The instance's time at which the mixer delivers (delivered) its clock byte iTime, as
    // a device hears it a fixed latency later; none when the mixer cannot tell.
    std::optional<TDateTime> MixerClockTime(std::int64_t iTime);
    // Has the mix post "BASS_FIRSTFRAME" once it has delivered the channel's next frame;
    // false when it cannot.
    bool ReportNextFrame();

    Ref<IBassMixer> fMixer;
    audiolib::THandle fChannel = 0;
    audiolib::TChannelInfo fChannelInfo;
    Ref<IBassAudioModule> fModule;
    Ref<ILevelInfo> fLevelInfo;
    audiolib::THandle fEOFSync = 0;
    audiolib::THandle fEOFLoopSync = 0;
    audiolib::THandle fEndOfFadeOutSync = 0;
    TBassCallbackInfo fCallbackInfo;
    audiolib::THandle fAmplificationFX = 0;
};
