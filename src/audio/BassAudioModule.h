#pragma once

// TBassAudioModule: the audio engine's feature module, registered second (after the
// core module). Its Initialize checks the audio layer's interface level (2.4), starts
// the layer's silent output 0 for decoding and analysis, applies the library settings
// of category "bass" section "General", reads the engine options, registers the audio
// file extensions (FFmpeg decodes them all: no add-on decoders are loaded from any
// folder), creates the "NOAUDIO" playback and record devices and, where the instance
// loads the audio configuration, the endpoint (WASAPI), native and channel-level (ASIO) device
// managers. Finalize undoes it in reverse order.
//
// The layer has no counterparts for the network settings, the user agent and playlist
// following: the module keeps them (GetLibrarySettings) for the internet streams that
// read them.
//
// Threads: Initialize and Finalize on the main thread; the options, the prebuffer length
// and GetCreateFlags take the module's lock and may be called from any thread.

#include "audio/BassAudioModuleIntf.h"

#include "app/Module.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class TBassASIOManager;
class TBassNativeAudioManager;
class TBassWASAPIManager;

// Remote playlists (.pls, .m3u behind an internet address) are followed only to these
// schemes, this deep and through this many redirects.
inline constexpr std::int32_t kMaxPlaylistDepth = 3;
inline constexpr std::int32_t kMaxPlaylistRedirects = 5;
// Whether an address found in a remote playlist at nesting iDepth (the first playlist's
// entries are at 1) may be followed: http and https only, up to kMaxPlaylistDepth.
bool CanFollowPlaylistAddress(const QString& iURL, std::int32_t iDepth);

// The library settings the module applied or keeps.
struct TBassLibrarySettings {
    // The nine whole-number settings of section "General"; absent when not configured.
    std::optional<std::int32_t> NetworkBuffer;
    std::optional<std::int32_t> NetworkPreBuffer;
    std::optional<std::int32_t> NetworkConnectionTimeout;
    std::optional<std::int32_t> NetworkReadTimeout;
    std::optional<std::int32_t> UpdatePeriod;
    std::optional<std::int32_t> UpdateThreads;
    std::optional<std::int32_t> AsyncFileBuffer;
    std::optional<std::int32_t> DeviceBuffer;
    std::optional<std::int32_t> DeviceUpdatePeriod;
    // "Quorvane/" and the program version (major.minor.release).
    QString UserAgent;
    bool FollowPlaylists = false;
    bool FloatDSP = false;
};

class TBassAudioModule : public TModule, public IBassAudioModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassAudioModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Initialize() override;
    void Finalize() override;

    TBassOptions GetOptions() override;
    void SetOptions(TBassOptions iValue) override;
    std::int32_t GetDefaultRecordingPrebufferLength() override;
    void SetDefaultRecordingPrebufferLength(std::int32_t iValue) override;
    std::uint32_t GetLibraryConfig(TBassConfigOption iOption) override;
    bool SetLibraryConfig(TBassConfigOption iOption, std::uint32_t iValue) override;
    Ref<IStrings> GetPlugins() override;
    Ref<IBassMixerProvider> GetNoAudioMixerProvider() override;
    Ref<IBassMixer> GetNoAudioMixer() override;
    Ref<IBassPlaybackDevice> GetNoPlaybackDevice() override;
    IBassWASAPIManager* GetWASAPIManager() override;
    IBassNativeAudioManager* GetNativeAudioManager() override;
    IBassASIOManager* GetASIOManager() override;
    std::uint32_t GetCreateFlags(const Ref<IPlaylistItem>& iItem) override;
    // Null: the file encoder settings are not part of this engine yet.
    Ref<IBassFileEncoderSettings> GetDefaultFileEncoderSettings() override;
    Ref<IBassStreamData> CreateStreamData(
        const QString& iURL, std::int32_t iPreferredSamplerate) override;

    TBassLibrarySettings GetLibrarySettings();
    // The extensions step 11 registers, in order.
    static QStringList AudioFileExtensions();

protected:
    ~TBassAudioModule() override;

private:
    void ApplyLibrarySettings();

    TBassOptions fOptions;
    std::int32_t fDefaultRecordingPrebufferLength = 0;
    Ref<TBassWASAPIManager> fWASAPIManager;
    Ref<TBassNativeAudioManager> fNativeAudioManager;
    Ref<TBassASIOManager> fASIOManager;
    Ref<IBassMixerProvider> fNoAudioMixerProvider;
    Ref<IBassPlaybackDevice> fNoPlaybackDevice;
    Ref<IInterface> fNoRecordPhysicalDevice;
    QStringList fPlugins;
    TBassLibrarySettings fLibrarySettings;
    Ref<IBassFileEncoderSettings> fDefaultFileEncoderSettings;
};
