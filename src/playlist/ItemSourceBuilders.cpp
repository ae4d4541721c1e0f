/*
 * Turns the settings of live-feed and stream items into sources on the main device of a set. Each
 * builder obtains that device through MainPlaybackDevice, so a set without one raises the same
 * message everywhere. WrapInItemClock is a separate step that takes a finished source and limits
 * it to the item's duration.
 */
#include "playlist/ItemSourceBuilders.h"

#include "playlist/ItemAudioCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/ItemTextTemplate.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "core/InstanceDataIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/Translate.h"

Ref<IPlaybackDevice> MainPlaybackDevice(const TPlaybackDeviceSet& iDevices)
{
    // The result is never null, so callers use it without a test of their own.
    if (!iDevices.Device)
        throw Exception(_("No playback device"));
    return iDevices.Device;
}

Ref<IAudioSource> BuildRecordInputSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices,
    std::int32_t iRecordDeviceIndex, double iDelay, std::int32_t iFadeIn)
{
    Ref<IPlaybackDevice> device = MainPlaybackDevice(iDevices);
    // Index 3 gives "LiveFeed_Input3"; the number is not checked against LIVEFEED_MAX_INPUT here.
    const QString node = QStringLiteral("LiveFeed_Input%1").arg(iRecordDeviceIndex);
    Ref<IRecordAudioRouting> routing = iInstance ? iInstance->GetRecordRouting() : nullptr;
    // Covers both a null instance and an instance without routing; the message names the node that
    // was wanted.
    if (!routing)
        throw Exception(_("No record routing for %1").arg(node));
    Ref<IRecordDevice> input = routing->GetRecordDevice(node);
    return device->BuildRecordDeviceSource(
        iItem, input, iDelay, static_cast<double>(iFadeIn), DEFAULT_RECORD_TIMEOUT);
}

Ref<IAudioSource> BuildStreamSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices, const QString& iURL,
    std::int32_t iFadeIn, std::int32_t iTimeout)
{
    Ref<IPlaybackDevice> device = MainPlaybackDevice(iDevices);
    QString address = iURL;
    // Expansion needs both the option and an instance. Without either, the address is used as
    // written, template text included. iItem must not be null, since its options are read first.
    if (iItem->GetOptions().Contains(pioExpandVariables) && iInstance)
        address = ExpandTextTemplate(iURL, iInstance, iItem, 0, QString(), iInstance->FakeNow(), 0);
    // The fade-in only changes its type here; its unit is passed on unconverted.
    return device->BuildNetworkStreamSource(
        iItem, address, 0, static_cast<double>(iFadeIn), iTimeout);
}

Ref<IAudioSource> WrapInItemClock(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices,
    const Ref<IAudioSource>& iSource)
{
    // The duration is read now, so a later change to the item does not alter the length passed to
    // this clock. The final true keeps the slave from logging, leaving that to the clock.
    return CreateSlaveAudioSource(iInstance, iItem, MainPlaybackDevice(iDevices)->GetID(),
        iItem->GetDuration(), iSource, true);
}
