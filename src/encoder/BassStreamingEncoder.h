#pragma once

// TBassStreamingEncoder: the station's broadcast mixer for everything that leaves it as a
// stream or a recording (encoder/EncoderIntf.h), independent of the sound-card outputs.
//
// The graph, all decoding mixer streams of RegionCount + 1 regions × ChannelCount
// channels at the encoder's rate:
//   player inputs 1..4, Line, Aux -> smPlayerLine -> smPlayerLineMic (+ Mic)
//     -> smMasterPreDSP (+ the high-priority input) -> smMaster (master DSP, silence meter)
//     -> the no-audio mixer at volume 0, every connection, optionally the local output.
// Each stage feeds the next through a split of its own (PullChannel), so that recorders
// and the local output can split from any stage too. The no-audio mixer pulls the whole
// graph in real time whether anyone listens or not.
//
// The mic ducks the four player inputs (a volume slide of their mixers over DuckSpeed ms
// to DuckLevel dB); a source on the high-priority input fades the player/line/mic submix
// out over HighPriorityFadeDuration ms and back when it ends. Silence is measured on the
// master's timeline: GetSilenceDuration is the time of audio mixed since the master last
// rose above the silence level (the no-audio mixer runs in step with the clock, so this is
// the elapsed time, and a test on the audio layer's manual clock measures it exactly).
//
// Configuration: category "encoder", section "General" ("SampleRate", "ChannelCount",
// "DuckLevel", "DuckSpeed", "HighPriorityFadeDuration", "SilenceLevel", "RegionCount"),
// section "Options" (one on/off key per option), the DSP chains "MasterDSPPlugin0..." and
// "<Input>InputDSPPlugin0...", the connections "Connection0...".
//
// Threads: any normal thread, under the encoder's re-entrant lock, which the connection
// list shares; the local output and the record inputs are rebuilt at the end of the
// outermost update that asked for it, on the caller's thread. Messages (commands, ON AIR
// and PFL, item starts, routing changes, the high-priority mixer's activity) arrive on
// the encoder's queue (the shared worker). The silence meter runs on the audio library's
// thread that pulls the master: it allocates nothing and writes two atomics.

#include "encoder/EncoderIntf.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class IAudioSource;
class IBassAudioModule;
class IBassPlaybackDevice;
class IBassRecordDevice;
class ILevelInfo;
class TEncoderMixerProvider;
class TEncoderRecordDeviceAccess;

class TBassStreamingEncoder : public TUpdateObject, public virtual IBassStreamingEncoder {
public:
    static inline const QString kInputToggleMessage = QStringLiteral("ENCODER_INPUTTOGGLE");

    static const TClassInfo& ClassInfo();

    // Raises EBassAudio "BASS_MixerStreamCreate: ..." when a mixer cannot be made.
    explicit TBassStreamingEncoder(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassStreamingEncoder
    std::int32_t GetSamplerate() override;
    void SetSamplerate(std::int32_t iValue) override;
    std::int32_t GetDuckLevel() override;
    void SetDuckLevel(std::int32_t iValue) override;
    std::int32_t GetDuckSpeed() override;
    void SetDuckSpeed(std::int32_t iValue) override;
    std::int32_t GetSilenceLevel() override;
    void SetSilenceLevel(std::int32_t iValue) override;
    std::int32_t GetHighPriorityFadeDuration() override;
    void SetHighPriorityFadeDuration(std::int32_t iValue) override;
    bool GetInputEnabled(TEncoderInput iInput) override;
    void SetInputEnabled(TEncoderInput iInput, bool iValue) override;
    bool GetLocalOutputEnabled() override;
    void SetLocalOutputEnabled(bool iValue) override;
    TEncoderOptions GetOptions() override;
    void SetOptions(TEncoderOptions iValue) override;
    TEncoderState GetState() override;
    void Connect(bool iAsync) override;
    void Disconnect() override;
    Ref<IEncoderConnectionList> GetConnections() override;
    std::int32_t GetChannelCount() override;
    std::int32_t GetEffectiveRegionCount() override;
    std::int32_t GetRegionCount() override;
    Ref<IBassMixer> GetMixerInterface(TBassStreamingMixer iStage) override;
    Ref<ILevelInfo> GetMixerLevelInfo(TBassStreamingMixer iStage) override;
    // Mic, Line and Aux have no mixer of their own: the meter of their source, else that
    // of their record device, else a meter that stays silent.
    Ref<ILevelInfo> GetInputLevelInfo(TEncoderInput iInput) override;
    Ref<IBassDSPPluginList> GetDSPPlugins(TEncoderDSPHook iHook) override;
    Ref<IBassDSPPluginList> GetInputDSPPlugins(TEncoderInput iInput) override;
    Ref<IBassMixerProvider> GetInputMixerProvider(TEncoderInput iInput) override;
    Ref<IBassMixer> GetInputMixer(TEncoderInput iInput) override;
    bool IsInputMuted(TEncoderInput iInput) override;
    Ref<IRecordDeviceAccess> GetRecordDeviceAccess(TBassStreamingMixer iStage) override;
    std::int32_t GetListeners() override;
    double GetSilenceDuration() override;

    // The stage's mixer stream. // any thread
    audiolib::THandle GetMixerChannel(TBassStreamingMixer iStage) const;
    // The split that carries the stage into the next one.
    audiolib::THandle GetPullChannel(TBassStreamingMixer iStage) const;
    // The mixer stream of a player or the high-priority input; 0 for the others.
    audiolib::THandle GetInputChannel(TEncoderInput iInput) const;
    // The split that the local output plays, and the mixer it plays into.
    audiolib::THandle GetPlaybackChannel();
    Ref<IBassMixer> GetPlaybackMixer();
    // The source playing a record input (Mic, Line, Aux), if any.
    Ref<IAudioSource> GetInputSource(TEncoderInput iInput);

protected:
    ~TBassStreamingEncoder() override;

    void IncUpdateState() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    struct TMixerInfo {
        audiolib::THandle Channel = 0;
        audiolib::THandle PullChannel = 0;
        std::unique_ptr<TEncoderRecordDeviceAccess> RecordDeviceAccess;
        Ref<IBassMixer> MixerInterface;
    };
    struct TInputInfo {
        bool Enabled = false;
        Ref<IBassDSPPluginList> DSPPlugins;
        Ref<IBassRecordDevice> LastDevice;
        bool HasLastDevice = false;
        Ref<IAudioSource> Source;
        audiolib::THandle Channel = 0;
        Ref<IBassMixer> MixerInterface;
        std::unique_ptr<TEncoderMixerProvider> MixerProvider;
    };
    // Written by the silence meter on the mixing thread, read anywhere.
    struct TSilenceInfo {
        std::atomic<float> Threshold { 0.0f };
        std::atomic<std::uint64_t> FramesMixed { 0 };
        std::atomic<std::uint64_t> LastOverFrame { 0 };
        std::uint32_t Channels = 1;
        // The rate the stages were built with (a new SampleRate applies to a new encoder).
        std::uint32_t Rate = 1;
    };

    static void EncoderSilenceDSPProc(audiolib::THandle iDSP, audiolib::THandle iChannel,
        float* ioSamples, std::uint32_t iSampleCount, void* iUser) noexcept;

    void ReadConfiguration();
    // Frees every stream, chain and connection of the encoder.
    void ReleaseGraph();
    Ref<IBassDSPPluginList> CreateDSPPlugins(const QString& iSection);
    void CreateStages();
    void CreateInputMixers();
    audiolib::THandle CreateMixer();
    Ref<IBassMixer> GetInputTargetMixer(TEncoderInput iInput);
    void UpdatePlaybackOutput(bool iForce);
    void UpdateRecordInputs();
    Ref<IAudioSource> BuildRecordDeviceSourceEx(const Ref<IPlaylistItem>& iItem,
        const Ref<IBassRecordDevice>& iDevice, const Ref<IBassMixer>& iTargetMixer);
    void ApplyLocalOutputVolume();
    void SetPlayerVolumes(float iValue, std::uint32_t iSlideMs, bool iSlide);
    void HighPriorityActive(bool iActive);
    bool ExecuteCommand(const QString& iCommand);
    void LogError(const QString& iText);
    void Observe(bool iOn);

    std::int32_t fSamplerate = 48000;
    std::int32_t fDuckLevel = -12;
    std::int32_t fDuckSpeed = 200;
    std::int32_t fSilenceLevel = -12;
    std::int32_t fHighPriorityFadeDuration = 200;
    std::int32_t fRegionCount = 0;
    std::array<TMixerInfo, kStreamingMixerCount> fMixers;
    audiolib::THandle fPlaybackChannel = 0;
    TEncoderState fState = esDisconnected;
    Ref<IBassPlaybackDevice> fLastPlaybackDevice;
    TEncoderOptions fLastPlaybackOptions;
    Ref<IBassMixer> fNoAudioMixer;
    std::array<TInputInfo, kEncoderInputCount> fInputInfo;
    bool fPlayerLineMicMuted = false;
    bool fLineIsHighPriority = false;
    Ref<IBassAudioModule> fBassModule;
    bool fLocalOutputEnabled = true;
    TEncoderOptions fOptions;
    Ref<IEncoderConnectionList> fConnections;
    TSilenceInfo fSilenceInfo;
    audiolib::THandle fSilenceDSP = 0;
    std::array<Ref<IBassDSPPluginList>, kEncoderDSPHookCount> fDSPPlugins;
    std::int32_t fChannelCount = 2;
    std::int32_t fEffectiveRegionCount = 1;
    Ref<IBassMixer> fPlaybackMixer;
    bool fObserving = false;
};
