#pragma once

// The streaming encoder and its connections as the rest of the program sees them.
//
// IBassStreamingEncoder: the station's own broadcast mixer. Players play into its input
// mixers through logical playback devices, mic, line and aux come in from record
// devices; four chained stages (player + line, + mic, master before DSP, master) feed
// every connection. Every stage and input mixer has GetEffectiveRegionCount() ×
// GetChannelCount() channels; region r occupies channels r × count .. r × count +
// count - 1.
//
// IEncoderConnection: one destination of the master mix. It takes a split of the
// master, sums the regions it carries into its own channel count and rate (the
// "downmix"), runs its own DSP chain on that and keeps a state, a listener count and a
// region filter for item and title events. Concrete connections derive from
// TBaseEncoderConnection and override its hooks.
//
// IEncoderConnectionList: the encoder's connections; hands them the master stage and
// fans out titles and item events.
//
// Messages: "ENCODER_CHANGE" (change flags, encoder/EncoderTypes.h), "ENCODER_INPUTTOGGLE"
// [input, new state], "ENCODERCONNECTION_STATECHANGE" [connection, old state, new state].
//
// Threads: every operation may be called from any normal thread; setters run inside
// updates of the object's lock, which the connection list shares with the encoder.

#include "encoder/EncoderModuleIntf.h"
#include "encoder/EncoderTypes.h"

#include "app/ConfigObjectListIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/ModuleListIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>

class IBassDSPPluginList;
class IBassMixer;
class IBassMixerProvider;
class ILevelInfo;
class IPlaylistItem;
class IRecordDeviceAccess;

class IEncoderConnection : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{10E66FF1-B8EC-4087-AB6D-B20D79969AFD}");

    virtual Ref<IBassMixer> GetEncoderStream() = 0;
    // Takes a split of the stream (nil: lets go of the old one) and builds the downmix.
    virtual void SetEncoderStream(const Ref<IBassMixer>& iValue) = 0;
    virtual QString GetCustomCaption() = 0;
    virtual void SetCustomCaption(const QString& iValue) = 0;
    // The regions (0 to 255) whose audio and events the connection carries.
    virtual TSetOfByte GetRegions() = 0;
    virtual void SetRegions(const TSetOfByte& iValue) = 0;
    // Hz; 0 takes the encoder's rate.
    virtual std::int32_t GetSamplerate() = 0;
    virtual void SetSamplerate(std::int32_t iValue) = 0;
    virtual Ref<IBassDSPPluginList> GetDSPPlugins() = 0;
    virtual TEncoderConnectionState GetState() = 0;
    // The listeners the server reported plus the offset.
    virtual std::int32_t GetListeners() = 0;
    virtual std::int32_t GetListenersOffset() = 0;
    virtual void SetListenersOffset(std::int32_t iValue) = 0;
    // Sets the stream title now, or after the connection's delay.
    virtual void SetStreamTitle(const QString& iTitle, bool iImmediately) = 0;
    // An item started, or the current title of an item changed, in a region; only the
    // connection's regions reach its hooks.
    virtual void ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) = 0;
    virtual void ItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion)
        = 0;
};

class IEncoderConnectionList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{1D932FE3-88AE-4669-9E58-279B6B702E1B}");

    // An index out of range raises the list's index error.
    virtual Ref<IEncoderConnection> GetItem(std::int32_t iIndex) = 0;
    virtual Ref<IBassMixer> GetEncoderStream() = 0;
    // Stores the stream and hands it to every connection.
    virtual void SetEncoderStream(const Ref<IBassMixer>& iValue) = 0;
    virtual void SetStreamTitle(const QString& iTitle, bool iImmediately) = 0;
    virtual void ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) = 0;
    virtual void ItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion)
        = 0;
};

// Also the IStreamingEncoder that the text templates find through the encoder module.
class IBassStreamingEncoder : public virtual IUpdateObject, public virtual IStreamingEncoder {
public:
    static constexpr TGUID IID = TGUID::FromString("{FD74234F-AD5F-4C14-8F42-58678B29ACDA}");

    virtual std::int32_t GetSamplerate() = 0;
    virtual void SetSamplerate(std::int32_t iValue) = 0;
    // dB.
    virtual std::int32_t GetDuckLevel() = 0;
    virtual void SetDuckLevel(std::int32_t iValue) = 0;
    // ms.
    virtual std::int32_t GetDuckSpeed() = 0;
    virtual void SetDuckSpeed(std::int32_t iValue) = 0;
    // dB.
    virtual std::int32_t GetSilenceLevel() = 0;
    virtual void SetSilenceLevel(std::int32_t iValue) = 0;
    // ms.
    virtual std::int32_t GetHighPriorityFadeDuration() = 0;
    virtual void SetHighPriorityFadeDuration(std::int32_t iValue) = 0;
    virtual bool GetInputEnabled(TEncoderInput iInput) = 0;
    virtual void SetInputEnabled(TEncoderInput iInput, bool iValue) = 0;
    virtual bool GetLocalOutputEnabled() = 0;
    virtual void SetLocalOutputEnabled(bool iValue) = 0;
    virtual TEncoderOptions GetOptions() = 0;
    virtual void SetOptions(TEncoderOptions iValue) = 0;
    virtual TEncoderState GetState() = 0;
    // iAsync is accepted for the callers' sake; connecting always runs on the caller.
    virtual void Connect(bool iAsync) = 0;
    virtual void Disconnect() = 0;
    virtual Ref<IEncoderConnectionList> GetConnections() = 0;
    // Channels per region.
    virtual std::int32_t GetChannelCount() = 0;
    // The configured extra regions plus the main one.
    virtual std::int32_t GetEffectiveRegionCount() = 0;
    virtual std::int32_t GetRegionCount() = 0;
    virtual Ref<IBassMixer> GetMixerInterface(TBassStreamingMixer iStage) = 0;
    // A new meter, owned by the caller.
    virtual Ref<ILevelInfo> GetMixerLevelInfo(TBassStreamingMixer iStage) = 0;
    virtual Ref<ILevelInfo> GetInputLevelInfo(TEncoderInput iInput) = 0;
    virtual Ref<IBassDSPPluginList> GetDSPPlugins(TEncoderDSPHook iHook) = 0;
    virtual Ref<IBassDSPPluginList> GetInputDSPPlugins(TEncoderInput iInput) = 0;
    virtual Ref<IBassMixerProvider> GetInputMixerProvider(TEncoderInput iInput) = 0;
    // Nil for Mic, Line and Aux, which play straight into their stage.
    virtual Ref<IBassMixer> GetInputMixer(TEncoderInput iInput) = 0;
    // True for the inputs below the high-priority fade while a high-priority source plays.
    virtual bool IsInputMuted(TEncoderInput iInput) = 0;
    virtual Ref<IRecordDeviceAccess> GetRecordDeviceAccess(TBassStreamingMixer iStage) = 0;
    std::int32_t GetListeners() override = 0;
    // Seconds since the master last rose above the silence level.
    virtual double GetSilenceDuration() = 0;
};
