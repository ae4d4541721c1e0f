#pragma once

// The audio engine's feature module, found on the instance's module list by this
// interface (GetBassAudioModule): the engine's options, the creation flags of file
// streams, the no-audio devices, the physical-device managers and the factory of live
// stream data.
//
// Threads: the options, the prebuffer length and GetCreateFlags take the module's own
// lock and may be called from any thread; the rest from the main thread.

#include "app/ModuleIntf.h"

#include "core/EnumSet.h"

#include <QString>

#include <cstdint>

class IBassASIOManager;
class IBassFileEncoderSettings;
class IBassMixer;
class IBassMixerProvider;
class IBassNativeAudioManager;
class IBassPlaybackDevice;
class IBassStreamData;
class IBassWASAPIManager;
class IPlaylistItem;
class IStrings;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TBassOption : std::uint8_t {
    boPitching,
    boStreamPrescan,
    boCacheRemoteFiles,
    boAsyncFileReading
};
using TBassOptions = TSet<TBassOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TBassOption>();

// The library settings of section "General" that the engine's configuration page edits.
enum TBassConfigOption : std::uint8_t {
    bcoUpdatePeriod, // ms
    bcoNetBuffer, // ms
    bcoNetPreBuffer, // percent of the network buffer
    bcoNetTimeout, // ms
    bcoNetReadTimeout, // ms, 0 = none
    bcoAsyncFileBuffer // bytes
};

class IBassAudioModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{6D2F4A81-93C5-4E7B-B1A0-5C8E2D7F3946}");

    virtual TBassOptions GetOptions() = 0;
    // Not written back to the configuration.
    virtual void SetOptions(TBassOptions iValue) = 0;
    // Milliseconds of prebuffer for record client streams.
    virtual std::int32_t GetDefaultRecordingPrebufferLength() = 0;
    virtual void SetDefaultRecordingPrebufferLength(std::int32_t iValue) = 0;
    // A library setting as in force now: the audio layer's own where it has one, else the
    // value the module keeps for the internet streams (the library's default until one
    // was configured or set).
    virtual std::uint32_t GetLibraryConfig(TBassConfigOption iOption) = 0;
    // False when the layer refuses the value (its setting stays); not written back to the
    // configuration.
    virtual bool SetLibraryConfig(TBassConfigOption iOption, std::uint32_t iValue) = 0;
    // A copy of the file names of the loaded add-on decoders.
    virtual Ref<IStrings> GetPlugins() = 0;
    virtual Ref<IBassMixerProvider> GetNoAudioMixerProvider() = 0;
    virtual Ref<IBassMixer> GetNoAudioMixer() = 0;
    virtual Ref<IBassPlaybackDevice> GetNoPlaybackDevice() = 0;
    // The managers of the physical devices; null when the audio configuration is not
    // loaded in this run mode.
    virtual IBassWASAPIManager* GetWASAPIManager() = 0;
    virtual IBassNativeAudioManager* GetNativeAudioManager() = 0;
    virtual IBassASIOManager* GetASIOManager() = 0;
    // The creation flags of file streams for the item (the item may be null): pre-scan
    // and asynchronous reading as the options say, pre-scan always for a VBR item.
    // Callers add the decode and sample-format flags themselves.
    virtual std::uint32_t GetCreateFlags(const Ref<IPlaylistItem>& iItem) = 0;
    // The module's own default file format, not a copy.
    virtual Ref<IBassFileEncoderSettings> GetDefaultFileEncoderSettings() = 0;
    // Live stream data: "sine:<Hz>[,<dB>[,<rate>]]", "pink:[<dB>][,<rate>]", or an
    // internet address (shared by every user of the same address). Raises "Invalid URL
    // format" for a malformed test signal.
    virtual Ref<IBassStreamData> CreateStreamData(
        const QString& iURL, std::int32_t iPreferredSamplerate)
        = 0;
};
