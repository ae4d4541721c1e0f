/*
 * Turns the description of one endpoint into a physical device and, on request, into the logical
 * devices users can pick. The constructor chooses the physical class from the input flag, and
 * CreateDevices relies on that choice for its casts. Inputs give one logical device, while outputs
 * with more than two channels also give one for each stereo pair.
 */
#include "audio/BassWASAPIDeviceInfo.h"

#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassWASAPIPhysicalPlaybackDevice.h"
#include "audio/BassWASAPIPhysicalRecordDevice.h"

#include "audio/intf/AudioPurpose.h"
#include "core/InstanceDataIntf.h"

TBassWASAPIDeviceInfo::TBassWASAPIDeviceInfo(
    const Ref<IInstanceData>& iInstance, std::int32_t iIndex, const audiolib::TEndpointInfo& iInfo)
    : Index(iIndex)
    , DeviceType((iInfo.Flags & audiolib::devflag::Input) ? adtRecording : adtPlayback)
    , DeviceID(iInfo.Id)
    , IsEnabled((iInfo.Flags & audiolib::devflag::Enabled) != 0)
    , IsLoopback(DeviceType == adtRecording && (iInfo.Flags & audiolib::devflag::Loopback))
{
    DeviceName = IsLoopback ? QStringLiteral("Loopback: ") + iInfo.Name : iInfo.Name;
    if (DeviceType == adtRecording)
        PhysicalDevice = Ref<TBaseBassWASAPIPhysicalDevice>(
            NewObject<TBassWASAPIPhysicalRecordDevice>(iInstance, iIndex, iInfo));
    else
        PhysicalDevice = Ref<TBaseBassWASAPIPhysicalDevice>(
            NewObject<TBassWASAPIPhysicalPlaybackDevice>(iInstance, iIndex, iInfo));
}

TBassWASAPIDeviceInfo::~TBassWASAPIDeviceInfo() = default;

// Does not look at or set DevicesCreated; the caller has to, since a second call would add the
// same devices again.
void TBassWASAPIDeviceInfo::CreateDevices(const Ref<IInstanceData>& iInstance)
{
    const QString deviceClass = QStringLiteral("WASAPI");
    const QString summary = PhysicalDevice->GetSummary();
    const QString name = PhysicalDevice->GetDeviceName();
    const QString id = QStringLiteral("WASAPI:%1").arg(DeviceID);
    const std::int32_t channels = PhysicalDevice->GetEffectiveChannels();
    if (DeviceType == adtRecording) {
        // The cast holds because the constructor made a record device for this same DeviceType.
        auto* input = static_cast<TBassWASAPIPhysicalRecordDevice*>(PhysicalDevice.get());
        Ref<IInterface> device(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(
            iInstance, Ref<IRecordDeviceAccess>(static_cast<IRecordDeviceAccess*>(input)), 0,
            channels, 1, true, deviceClass, id, QStringLiteral("WASAPI: %1").arg(name), summary,
            IsLoopback ? 1001 : 1000)));
        if (Ref<IRecordDeviceList> list = iInstance->GetRecordDevices())
            list->Add(device);
        return;
    }
    auto* output = static_cast<TBassWASAPIPhysicalPlaybackDevice*>(PhysicalDevice.get());
    // All logical outputs of the endpoint share this provider and differ in channel offset and
    // count.
    const Ref<IBassMixerProvider> provider(static_cast<IBassMixerProvider*>(output));
    Ref<IPlaybackDeviceList> list = iInstance->GetPlaybackDevices();
    auto add = [&](const QString& iID, const QString& iName, std::int32_t iChannels,
                   std::int32_t iOffset) {
        Ref<IInterface> device(NewObject<TBassPlaybackDevice>(
            iInstance, provider, iOffset, iChannels, 1, deviceClass, iID, iName, summary, 1000));
        if (list)
            list->Add(device);
    };
    // An output without usable channels gets no logical device.
    if (channels <= 0)
        return;
    if (channels <= 2) {
        add(id, QStringLiteral("WASAPI: %1").arg(name), channels, 0);
        return;
    }
    add(id, QStringLiteral("WASAPI: %1 (multichannel)").arg(name), channels, 0);
    // Six channels give the pairs 1/2, 3/4 and 5/6 at offsets 0, 2 and 4. With five, 5 / 2 = 2
    // pairs are made and the last channel is reachable only through the multichannel device.
    for (std::int32_t k = 0; k < channels / 2; ++k)
        add(QStringLiteral("%1:%2/%3").arg(id).arg(2 * k + 1).arg(2 * k + 2),
            QStringLiteral("WASAPI: %1 (%2/%3)").arg(name).arg(2 * k + 1).arg(2 * k + 2), 2, 2 * k);
}
