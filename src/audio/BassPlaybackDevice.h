#pragma once

// TBassPlaybackDevice: a logical playback device on a channel range of a physical device
// (or of the no-audio clock). While anything uses it, it owns a decoding sub-mixer that
// plays into channels fChannelOffset ... of the parent's mixer; sources add their
// channels to that sub-mixer through the slave mixers GetMixer hands out, and players
// hold it open through lock objects. The first acquisition opens the parent and the
// sub-mixer, the last release frees the sub-mixer and lets the parent go.
//
// Threads: any thread; one re-entrant lock (the update lock). Lock order: this device,
// then the parent, then the audio layer.

#include "audio/BassDSPPluginIntf.h"
#include "audio/BasePlaybackDevice.h"

#include <cstdint>

class IAudioSource;
class IBassMixer;

class TBassPlaybackDevice : public TBasePlaybackDevice,
                            public IPlaybackDeviceAccess,
                            public IBassPlaybackDevice,
                            public virtual IBassStreamDSPPluginProvider {
public:
    static const TClassInfo& ClassInfo();

    // iChannelCount must be a whole multiple of iRegionCount (EAssertionFailed otherwise).
    TBassPlaybackDevice(const Ref<IInstanceData>& iInstance,
        const Ref<IBassMixerProvider>& iParentDevice, std::int32_t iChannelOffset,
        std::int32_t iChannelCount, std::int32_t iRegionCount, const QString& iDeviceClass,
        const QString& iID, const QString& iDisplayName, const QString& iSummary,
        std::int32_t iSortOrder);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetID() override { return fID; }
    TPlaybackDeviceCapabilities GetCapabilities() override;
    bool IsMuted() override;

    // IBassPlaybackDevice
    Ref<IBassMixer> GetMixer() override;

    // IPlaybackDeviceAccess
    std::uint32_t AcquirePlaybackDevice() override;
    void ReleasePlaybackDevice() override;

    // The sources, each on a mixer of its own from GetMixer, with this device's identifier.
    // The live sources play stream data of the audio module (an address) or of a logical
    // record device, which must be one of the audio library ("The record device is not
    // compatible with this output device" otherwise).
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override;
    Ref<IAudioSource> BuildFileDataSource(
        const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iFileData) override;
    Ref<IAudioSource> BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem, const QString& iURL,
        double iDelay, double iFadeIn, std::int32_t iTimeout) override;
    Ref<IAudioSource> BuildRecordDeviceSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IRecordDevice>& iRecordDevice, double iDelay, double iFadeIn,
        std::int32_t iTimeout) override;
    // A TBassMultiAudioSource on a mixer of its own.
    Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe) override;
    Ref<IAudioSource> BuildMultiRegionSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, TAudioPurpose iPurpose, bool iFailsafe) override;

    std::int32_t GetChannelOffset() const { return fChannelOffset; }
    std::int32_t GetChannelCount() const { return fChannelCount; }
    std::int32_t GetRegionCount() const { return fRegionCount; }
    // The current acquisitions and the sub-mixer's handle (0 while closed).
    std::int32_t GetMixerUseCount();
    std::uint32_t GetMixerChannel();
    // The output's processing chain ("Playback_<ID>_DSPPlugin<n>"), on the sub-mixer while
    // the device is open.
    Ref<IBassDSPPluginList> GetDSPPlugins() override { return fDSPPlugins; }

protected:
    Ref<IInterface> CreateLocker() override;

private:
    Ref<IBassMixerProvider> fParentDevice;
    const std::int32_t fChannelOffset;
    const std::int32_t fChannelCount;
    const std::int32_t fRegionCount;
    Ref<IBassMixer> fParentMixer;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    std::int32_t fMixerUseCount = 0;
    Ref<IBassDSPPluginList> fDSPPlugins;
};
