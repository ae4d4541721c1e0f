/*
 * The build methods record the request and then return a new silence source that carries the
 * device's identifier. Two helpers decide the length: TimedSilence takes it from the item,
 * EndlessSilence has none. The last request is the one value that changes after construction, and
 * it is reached only through Remember and LastRequest, which share the lock.
 */
#include "audio/StandInPlaybackDevice.h"

#include "audio/InfiniteSilenceAudioSource.h"
#include "audio/SilenceAudioSource.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "audio/intf/FileDataIntf.h"
#include "core/Translate.h"

TStandInPlaybackDevice::TStandInPlaybackDevice(const Ref<IInstanceData>& iInstance, QString iID)
    : fInstance(iInstance.get())
    , fID(std::move(iID))
{
}

HRESULT TStandInPlaybackDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IAudioDevice, IPlaybackDevice>(this, iIID, oObject);
}

void TStandInPlaybackDevice::Remember(TRequest iRequest)
{
    // The request arrives by value, so its strings are built before the lock is taken and only
    // moved in under it.
    std::lock_guard guard(fLock);
    fLastRequest = std::move(iRequest);
}

TStandInPlaybackDevice::TRequest TStandInPlaybackDevice::LastRequest()
{
    std::lock_guard guard(fLock);
    // The copy is made while the lock is held, so a later request cannot change what the caller
    // reads.
    return fLastRequest;
}

Ref<IAudioSource> TStandInPlaybackDevice::TimedSilence(const Ref<IPlaylistItem>& iItem)
{
    // Without an item the silence has a duration of 0.0.
    return Ref<IAudioSource>(NewObject<TSilenceAudioSource>(
        Ref<IInstanceData>(fInstance), iItem, fID, iItem ? iItem->GetDuration() : 0.0));
}

Ref<IAudioSource> TStandInPlaybackDevice::EndlessSilence(const Ref<IPlaylistItem>& iItem)
{
    return Ref<IAudioSource>(
        NewObject<TInfiniteSilenceAudioSource>(Ref<IInstanceData>(fInstance), fID, iItem));
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildFileSource(
    const Ref<IPlaylistItem>& iItem, const QString& iPath)
{
    Remember({ QStringLiteral("File"), iPath });
    return TimedSilence(iItem);
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildFileDataSource(
    const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iFileData)
{
    // Thrown before Remember, so a refused request leaves the previous one in place.
    if (!iFileData)
        throw Exception(_("No file data"));
    Remember({ QStringLiteral("FileData"), iFileData->GetSummary() });
    return TimedSilence(iItem);
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildMultiSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IMultiPlaylist>& iItems, const TSetOfByte&, TAudioPurpose, bool)
{
    // The address is the item's summary, but the duration below comes from the playlist, not from
    // the item.
    Remember({ QStringLiteral("Multi"), iItem ? iItem->GetSummary() : QString() });
    return Ref<IAudioSource>(NewObject<TSilenceAudioSource>(
        Ref<IInstanceData>(fInstance), iItem, fID, iItems ? iItems->GetDuration() : 0.0));
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildMultiRegionSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IMultiPlaylist>& iItems, TAudioPurpose iPurpose, bool iFailsafe)
{
    // BuildMultiSource ignores the regions, so both ways record "Multi" and give the same silence.
    TSetOfByte all;
    all.set();
    return BuildMultiSource(iItem, iItems, all, iPurpose, iFailsafe);
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem,
    const QString& iURL, double iDelay, double iFadeIn, std::int32_t iTimeout)
{
    Remember({ QStringLiteral("NetworkStream"), iURL, iDelay, iFadeIn, iTimeout });
    return EndlessSilence(iItem);
}

Ref<IAudioSource> TStandInPlaybackDevice::BuildRecordDeviceSource(const Ref<IPlaylistItem>& iItem,
    const Ref<IRecordDevice>& iRecordDevice, double iDelay, double iFadeIn, std::int32_t iTimeout)
{
    if (!iRecordDevice)
        throw Exception(_("The record device is not compatible with this output device"));
    // Stays empty when the record device does not offer IAudioDevice; the request is recorded all
    // the same.
    QString name;
    if (Ref<IAudioDevice> input = Supports<IAudioDevice>(iRecordDevice))
        name = input->GetID();
    Remember({ QStringLiteral("RecordDevice"), name, iDelay, iFadeIn, iTimeout });
    return EndlessSilence(iItem);
}
