#pragma once

// TBaseEncoderConnection: the base of every encoder connection (encoder/EncoderIntf.h).
//
// The audio: SetEncoderStream makes a slave split of the encoder's master stage, mixes the
// connection's regions of it through a channel matrix into the downmix (a decoding mixer
// of the connection's channel count and rate), attaches the connection's DSP chain to the
// downmix and plays the downmix into fPlaybackMixer (the no-audio mixer, at volume 0 while
// fMuteChannel is set), which keeps it moving in real time. Subclasses attach their
// encoders or outputs to fDownmix.
//
// The state: DoActivate (the list or Enabled switched the work on) moves a disconnected
// connection to ecsConnecting and calls DoConnect; DoDeactivate calls DoDisconnect and
// returns to ecsDisconnected. Subclasses report ecsConnected or ecsError with SetState. A
// connection without a downmix (no encoder stream, or the split or the mixer could not be
// built) never reports ecsConnected: it goes to ecsError with the reason in the system log,
// so that nothing claims to stream while it is silent.
//
// Configuration: "Enabled", "Samplerate" (0: the encoder's), "CustomCaption" (always
// written), "Regions" (written when not {0}), the sub-section "DSPPlugin" (the chain).
//
// Threads: any normal thread, under the connection's lock (setters inside updates);
// subclass threads call SetState and SetListeners inside updates. The audio library's
// mixing thread reads the split and the downmix; the matrix is replaced while it runs.

#include "encoder/EncoderIntf.h"

#include "core/ConfigObject.h"

#include "platform/audiolib/AudioLib.h"

#include <QString>

#include <cstdint>

class TBaseEncoderConnection : public TConfigObject, public virtual IEncoderConnection {
public:
    static inline const QString kStateChangeMessage
        = QStringLiteral("ENCODERCONNECTION_STATECHANGE");

    static const TClassInfo& ClassInfo();

    explicit TBaseEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IConfigObject
    QString GetCaption() override;

    // IEncoderConnection
    Ref<IBassMixer> GetEncoderStream() override;
    void SetEncoderStream(const Ref<IBassMixer>& iValue) override;
    QString GetCustomCaption() override;
    void SetCustomCaption(const QString& iValue) override;
    TSetOfByte GetRegions() override;
    void SetRegions(const TSetOfByte& iValue) override;
    std::int32_t GetSamplerate() override;
    void SetSamplerate(std::int32_t iValue) override;
    Ref<IBassDSPPluginList> GetDSPPlugins() override;
    TEncoderConnectionState GetState() override;
    std::int32_t GetListeners() override;
    std::int32_t GetListenersOffset() override;
    void SetListenersOffset(std::int32_t iValue) override;
    // Nothing here; the streaming-server connections send titles.
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override;
    void ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) override;
    void ItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion) override;

    // The handles of the split and the downmix (0 when none). // any thread
    audiolib::THandle GetSplitter();
    audiolib::THandle GetDownmix();
    std::int32_t GetEffectiveChannelCount();

protected:
    ~TBaseEncoderConnection() override;

    // The hooks of the concrete connections; nothing here. They run inside an update.
    virtual void DoConnect();
    virtual void DoDisconnect();
    virtual void DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion);
    virtual void DoItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion);

    void DoActivate() override;
    void DoDeactivate() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    // Posts ENCODERCONNECTION_STATECHANGE on a change. ecsConnected without a downmix is
    // turned into ecsError.
    void SetState(TEncoderConnectionState iValue);
    void SetListeners(std::int32_t iValue);
    // Frees the split and the downmix and builds them again on the encoder stream (for a
    // new rate, channel count or playback mixer). A failure leaves no downmix, logs the
    // reason and puts a running connection into ecsError.
    void RebuildDownmix();

    TEncoderConnectionState fState = ecsDisconnected;
    std::int32_t fListeners = 0;
    std::int32_t fListenersOffset = 0;
    QString fCustomCaption;
    Ref<IBassMixer> fPlaybackMixer;
    bool fMuteChannel = true;
    std::int32_t fSampleRate = 0;
    Ref<IBassMixer> fEncoderStream;
    audiolib::THandle fSplitter = 0;
    audiolib::THandle fDownmix = 0;
    // Channels of the downmix: 0 takes the encoder's channels per region.
    std::int32_t fForcedChannelCount = 0;
    std::int32_t fEffectiveChannelCount = 0;
    // TickCount64 when the downmix was made: the subclasses' time origin.
    std::int64_t fDownmixStartTime = 0;
    TSetOfByte fRegions;
    audiolib::TChannelInfo fChannelInfo;
    Ref<IBassDSPPluginList> fDSPPlugins;
    // Why the last build of the downmix failed; empty when it stands.
    QString fBuildError;

private:
    void FreeDownmix();
    // Builds the split and the downmix; raises EBassAudio when one cannot be made.
    void BuildDownmix();
    void UpdateMatrix();
};
