/*
 * Presents a range of channels of a parent device's mixer as a playback device of its own, and
 * builds the audio sources that play on it. The sub-mixer on those channels is opened by the first
 * AcquirePlaybackDevice and closed by the release that brings the use count back to zero. GetMixer
 * wraps this pair in a locker object and hands it to a slave mixer, and the Build methods give
 * each source such a mixer. The channel, its mixer interface, the parent mixer and the count
 * change together inside an update scope.
 */
#include "audio/BassPlaybackDevice.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileDataAudioSource.h"
#include "audio/BassMultiAudioSource.h"
#include "audio/BassMixerWithParent.h"
#include "audio/BassSlaveMixer.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/BassRecordStreamData.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/BassStreamDataIntf.h"
#include "audio/BassURLFileAudioSource.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassStreamDSPPluginList.h"
#include "audio/BassMixerIntf.h"
#include "audio/PlaybackDeviceAccessLocker.h"

#include "app/InstanceService.h"

#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

const TClassInfo& TBassPlaybackDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassPlaybackDevice, TBasePlaybackDevice>(
        "TBassPlaybackDevice", Attributes());
    return sInfo;
}

namespace {

// Regions split the channels evenly: 8 channels in 2 regions pass, while 6 in 4 leave a remainder
// of 2 and throw. The test for less than 1 comes first, so the remainder is never taken by zero.
std::int32_t CheckedRegionCount(std::int32_t iChannelCount, std::int32_t iRegionCount)
{
    if (iRegionCount < 1 || iChannelCount % iRegionCount != 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    return iRegionCount;
}

} // namespace

TBassPlaybackDevice::TBassPlaybackDevice(const Ref<IInstanceData>& iInstance,
    const Ref<IBassMixerProvider>& iParentDevice, std::int32_t iChannelOffset,
    std::int32_t iChannelCount, std::int32_t iRegionCount, const QString& iDeviceClass,
    const QString& iID, const QString& iDisplayName, const QString& iSummary,
    std::int32_t iSortOrder)
    : TBasePlaybackDevice(iInstance, iDeviceClass, iID, iDisplayName, iSummary, iSortOrder)
    , fParentDevice(iParentDevice)
    , fChannelOffset(iChannelOffset)
    , fChannelCount(iChannelCount)
    , fRegionCount(CheckedRegionCount(iChannelCount, iRegionCount))
    , fDSPPlugins(NewObject<TBassStreamDSPPluginList>(iInstance, true))
{
    // Set before the configured plug-ins are loaded, so the list already has the device's mutex
    // when they are added.
    fDSPPlugins->SetSharedLock(fMutex);
    // The identifier goes in as it is, colons and all.
    LoadConfiguredList(iInstance, fDSPPlugins, QStringLiteral("bass"),
        QStringLiteral("Playback_%1_DSPPlugin").arg(iID));
}

HRESULT TBassPlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassPlaybackDevice, IPlaybackDeviceAccess, IBassStreamDSPPluginProvider>(
            this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TBasePlaybackDevice::QueryInterface(iIID, oObject);
}

TPlaybackDeviceCapabilities TBassPlaybackDevice::GetCapabilities()
{
    // BuildMultiRegionSource refuses fewer than 2 regions; the two limits have to stay in step.
    return fRegionCount >= 2 ? TPlaybackDeviceCapabilities { pdcMultiRegion }
                             : TPlaybackDeviceCapabilities {};
}

// The mute state belongs to the parent, so devices on the same parent report the same one; without
// a parent the answer is false.
bool TBassPlaybackDevice::IsMuted()
{
    return fParentDevice && fParentDevice->IsMixerMuted();
}

Ref<IInterface> TBassPlaybackDevice::CreateLocker()
{
    return Ref<IInterface>(new TPlaybackDeviceAccessLocker(
        Ref<IPlaybackDeviceAccess>(static_cast<IPlaybackDeviceAccess*>(this))));
}

Ref<IBassMixer> TBassPlaybackDevice::GetMixer()
{
    TUpdateScope update(this);
    // Acquiring first makes the sub-mixer exist before the slave reads its format.
    Ref<IInterface> locker = CreateLocker();
    // fMixerInterface is null until the first acquisition, so it may be read only once the locker
    // exists. The locker is passed on because the acquisition has to outlast this call.
    return Ref<IBassMixer>(NewObject<TBassSlaveMixer>(fInstance, fMixerInterface, locker));
}

std::uint32_t TBassPlaybackDevice::AcquirePlaybackDevice()
{
    TUpdateScope update(this);
    // A channel of 0 means closed. Later users skip the opening and only raise the count.
    if (fMixerChannel == 0) {
        try {
            if (!fParentDevice)
                throw EBassAudio(QStringLiteral("The audio device has no output"));
            fParentMixer = fParentDevice->GetMixer();
            // If this throws, fMixerChannel is still 0 and the handler has no channel to free;
            // after the assignment below, the handler frees it.
            const std::uint32_t channel
                = CreateSubMixerStream(fParentMixer->GetChannel(), fChannelOffset, fChannelCount);
            fMixerChannel = channel;
            fMixerInterface = Ref<IBassMixer>(
                NewObject<TBassMixerWithParent>(fInstance, fParentMixer, channel, fRegionCount));
            fDSPPlugins->Attach(channel);
        } catch (...) {
            // Nothing stays open or counted after a failed opening: the parent goes too.
            fDSPPlugins->Detach();
            if (fMixerChannel != 0)
                audiolib::FreeChannel(fMixerChannel);
            fMixerChannel = 0;
            fMixerInterface = nullptr;
            fParentMixer = nullptr;
            throw;
        }
    }
    // Reached only with the device open, so a failed opening leaves the count as it was and owes
    // no release.
    ++fMixerUseCount;
    return fMixerChannel;
}

void TBassPlaybackDevice::ReleasePlaybackDevice()
{
    TUpdateScope update(this);
    // A release without a matching acquisition is ignored, which keeps the count from going
    // negative.
    if (fMixerUseCount <= 0)
        return;
    // With two users the first release takes the count from 2 to 1 and returns here; the second
    // takes it to 0 and goes on to close.
    if (--fMixerUseCount > 0)
        return;
    // Closing runs in reverse of opening: the plug-ins come off while the channel still exists,
    // and the parent goes last because the sub-mixer was created on its channel.
    fDSPPlugins->Detach();
    fMixerInterface = nullptr;
    audiolib::FreeChannel(fMixerChannel);
    fMixerChannel = 0;
    // The parent's last release closes the physical device.
    fParentMixer = nullptr;
}

std::int32_t TBassPlaybackDevice::GetMixerUseCount()
{
    TReadScope read(this);
    // A snapshot: another thread may acquire or release as soon as the scope ends.
    return fMixerUseCount;
}

std::uint32_t TBassPlaybackDevice::GetMixerChannel()
{
    TReadScope read(this);
    return fMixerChannel;
}

Ref<IAudioSource> TBassPlaybackDevice::BuildFileSource(
    const Ref<IPlaylistItem>& iItem, const QString& iPath)
{
    // This may open the device, so a failed opening throws here, before any source is created.
    Ref<IBassMixer> mixer = GetMixer();
    return Ref<IAudioSource>(static_cast<IAudioSource*>(
        NewObject<TBassURLFileAudioSource>(fInstance, iItem, fID, mixer, iPath)));
}

Ref<IAudioSource> TBassPlaybackDevice::BuildFileDataSource(
    const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iFileData)
{
    Ref<IBassMixer> mixer = GetMixer();
    return Ref<IAudioSource>(static_cast<IAudioSource*>(
        NewObject<TBassFileDataAudioSource>(fInstance, iItem, fID, mixer, iFileData)));
}

Ref<IAudioSource> TBassPlaybackDevice::BuildMultiSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
    bool iFailsafe)
{
    Ref<IBassMixer> mixer = GetMixer();
    return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassMultiAudioSource>(
        fInstance, iItem, fID, iItems, iRegions, mixer, iPurpose, iFailsafe)));
}

Ref<IAudioSource> TBassPlaybackDevice::BuildMultiRegionSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IMultiPlaylist>& iItems, TAudioPurpose iPurpose, bool iFailsafe)
{
    // Every region has channels of its own only on a device of several regions: callers ask
    // for this source only where the capabilities offer it.
    if (fRegionCount < 2)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    TSetOfByte all;
    // Sets every bit of the set, whatever fRegionCount is, so no region is left out.
    all.set();
    return BuildMultiSource(iItem, iItems, all, iPurpose, iFailsafe);
}

Ref<IAudioSource> TBassPlaybackDevice::BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem,
    const QString& iURL, double iDelay, double iFadeIn, std::int32_t iTimeout)
{
    // The mixer comes first because the stream data is created for its sample rate.
    Ref<IBassMixer> mixer = GetMixer();
    Ref<IBassStreamData> data
        = GetBassAudioModule(fInstance)->CreateStreamData(iURL, mixer->GetSamplerate());
    return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
        fInstance, iItem, fID, mixer, data, iTimeout, iDelay, iFadeIn)));
}

Ref<IAudioSource> TBassPlaybackDevice::BuildRecordDeviceSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IRecordDevice>& iRecordDevice, double iDelay, double iFadeIn, std::int32_t iTimeout)
{
    Ref<IBassMixer> mixer;
    {
        // GetMixer opens a scope of its own on the same object, so the two nest. This one ends
        // before the input is checked and the stream data is built.
        TUpdateScope update(this);
        mixer = GetMixer();
        update.End();
    }
    Ref<IBassRecordDevice> input = Supports<IBassRecordDevice>(iRecordDevice);
    if (!input)
        throw Exception(_("The record device is not compatible with this output device"));
    Ref<IBassStreamData> data(
        static_cast<IBassStreamData*>(NewObject<TBassRecordStreamData>(fInstance, input)));
    return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
        fInstance, iItem, fID, mixer, data, iTimeout, iDelay, iFadeIn)));
}
