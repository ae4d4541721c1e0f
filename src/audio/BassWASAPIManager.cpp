/*
 * Keeps the table of audio endpoints and follows their changes while the program runs. The
 * constructor fills the table, creates the logical devices and then asks the library for
 * notifications. Each notification is only posted as a message by OnNotify; HandleMessage unpacks
 * it and Notify applies it under the update lock. The default devices are steered by PointDefault
 * from the indexes in fDefaultDevice. They hold plain pointers to physical devices in the table,
 * which is why the table has to outlive them.
 */
#include "audio/BassWASAPIManager.h"

#include "audio/AudioSystemLog.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassWASAPIDefaultPlaybackDevice.h"
#include "audio/BassWASAPIDefaultRecordDevice.h"
#include "audio/BassWASAPIDeviceInfo.h"
#include "audio/BassWASAPIPhysicalPlaybackDevice.h"
#include "audio/BassWASAPIPhysicalRecordDevice.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/EndpointLib.h"

namespace {

const QString kNotifyMessage = QStringLiteral("WASAPI_NOTIFY");

} // namespace

const TClassInfo& TBassWASAPIManager::ClassInfo()
{
    // The object gets a message queue of its own, through which OnNotify hands work over to
    // HandleMessage.
    static const TClassInfo sInfo = TClassInfo::Of<TBassWASAPIManager, TUpdateObject>(
        "TBassWASAPIManager", Attributes(MessageQueueTypeAttribute(mqtThread)));
    return sInfo;
}

TBassWASAPIManager::TBassWASAPIManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    const QString deviceClass = QStringLiteral("WASAPI");
    const QString id = QStringLiteral("WASAPI:default");
    const QString summary = _("Windows Default Device");
    const QString name = QStringLiteral("WASAPI: ") + summary;
    fDefaultPlaybackDevice = Ref<TBassWASAPIDefaultPlaybackDevice>(
        NewObject<TBassWASAPIDefaultPlaybackDevice>(fInstance));
    // The default entries are added before the endpoints are listed, so they exist even when no
    // endpoint is found.
    if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
        list->Add(Ref<IInterface>(NewObject<TBassPlaybackDevice>(fInstance,
            Ref<IBassMixerProvider>(static_cast<IBassMixerProvider*>(fDefaultPlaybackDevice.get())),
            0, 2, 1, deviceClass, id, name, summary, 0)));
    fDefaultRecordDevice
        = Ref<TBassWASAPIDefaultRecordDevice>(NewObject<TBassWASAPIDefaultRecordDevice>(fInstance));
    if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
        list->Add(Ref<IInterface>(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(
            fInstance,
            Ref<IRecordDeviceAccess>(static_cast<IRecordDeviceAccess*>(fDefaultRecordDevice.get())),
            0, 2, 1, false, deviceClass, id, name, summary, 0))));

    audiolib::TEndpointInfo info;
    // Indexes run from 0 until the library has no more. Disabled endpoints are recorded too, so
    // that a later notification finds them, but they get no logical devices yet.
    for (std::int32_t n = 0; audiolib::EndpointGetDeviceInfo(n, info); ++n) {
        fDevices[n] = std::make_unique<TBassWASAPIDeviceInfo>(fInstance, n, info);
        const bool input = (info.Flags & audiolib::devflag::Input) != 0;
        // An endpoint marked as default counts only if it is also enabled.
        if ((info.Flags & audiolib::devflag::Default) && (info.Flags & audiolib::devflag::Enabled))
            fDefaultDevice[input ? adtRecording : adtPlayback] = n;
    }
    for (auto& [n, device] : fDevices)
        if (device->IsEnabled) {
            device->CreateDevices(fInstance);
            device->DevicesCreated = true;
        }
    audiolib::EndpointSetNotify(&TBassWASAPIManager::OnNotify, this);
    // Without a default of that kind in the table, this passes null and the default device stays
    // without a target.
    PointDefault(adtPlayback);
    PointDefault(adtRecording);
}

TBassWASAPIManager::~TBassWASAPIManager()
{
    MarkDeleting();
    // Notifications are stopped before anything they use is taken down.
    audiolib::EndpointSetNotify(nullptr, nullptr);
    const QString deviceClass = QStringLiteral("WASAPI");
    if (Ref<IPlaybackDeviceList> list = fInstance ? fInstance->GetPlaybackDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    if (Ref<IRecordDeviceList> list = fInstance ? fInstance->GetRecordDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    // The default devices go before the table, because they may still release the physical device
    // they point to.
    fDefaultPlaybackDevice = nullptr;
    fDefaultRecordDevice = nullptr;
    fDevices.clear();
}

HRESULT TBassWASAPIManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassWASAPIManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// An index that is negative or not below the number of known devices gives null; one within that
// range but without an entry raises an exception.
Ref<ILevelInfo> TBassWASAPIManager::GetLevelInfo(std::int32_t iDeviceIndex)
{
    TReadScope read(this);
    if (iDeviceIndex < 0 || iDeviceIndex >= static_cast<std::int32_t>(fDevices.size()))
        return nullptr;
    const auto found = fDevices.find(iDeviceIndex);
    if (found == fDevices.end())
        throw Exception(QStringLiteral("No WASAPI device %1").arg(iDeviceIndex));
    return found->second->PhysicalDevice->GetLevelInfo();
}

// An unknown index gives null. The returned reference keeps the device alive after the read lock
// is gone.
Ref<TBaseBassWASAPIPhysicalDevice> TBassWASAPIManager::FindDevice(std::int32_t iDeviceIndex)
{
    TReadScope read(this);
    const auto found = fDevices.find(iDeviceIndex);
    return found == fDevices.end() ? nullptr : found->second->PhysicalDevice;
}

std::int32_t TBassWASAPIManager::GetDefaultDevice(TAudioDeviceType iType)
{
    TReadScope read(this);
    return fDefaultDevice[iType];
}

// Called by the library, so it touches no device state and lets no standard exception out into the
// caller. The device index goes first and the kind of notification second, the order in which
// HandleMessage reads them.
void TBassWASAPIManager::OnNotify(std::uint32_t iNotify, int iDevice, void* iUser)
{
    auto* self = static_cast<TBassWASAPIManager*>(iUser);
    // The watch thread can report a change while the manager is being freed: its queue is
    // gone before its destructor stops the reports, and such a late report is dropped.
    try {
        if (Ref<IMessageDispatcher> dispatcher = self->fInstance->GetMessageDispatcher())
            dispatcher->PostMessage(self->GetMessageHandle(),
                NewMessage(self->GetObjectID(), kNotifyMessage,
                    { iDevice, static_cast<std::int32_t>(iNotify) }));
    } catch (const std::exception&) {
    }
}

void TBassWASAPIManager::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    // Other messages have been dealt with by the base class call above.
    if (iMessage->GetMessageType() != kNotifyMessage)
        return;
    try {
        Notify(
            iMessage->GetData(0).toInt(), static_cast<std::uint32_t>(iMessage->GetData(1).toInt()));
    } catch (const std::exception& e) {
        // A notification that fails with a standard exception is logged and dropped, so the ones
        // after it are still handled.
        LogAudioMessage(fInstance.get(), lcError,
            QStringLiteral("WASAPI: notification failed: %1").arg(AudioExceptionText(e)));
    }
}

void TBassWASAPIManager::Notify(std::int32_t iDevice, std::uint32_t iNotify)
{
    TUpdateScope update(this);
    bool isNew = false;
    auto found = fDevices.find(iDevice);
    // An endpoint that appeared after the start is entered on its first notification, of whatever
    // kind. If the library cannot describe it, the notification is ignored.
    if (found == fDevices.end()) {
        audiolib::TEndpointInfo info;
        if (!audiolib::EndpointGetDeviceInfo(iDevice, info))
            return;
        found = fDevices
                    .emplace(
                        iDevice, std::make_unique<TBassWASAPIDeviceInfo>(fInstance, iDevice, info))
                    .first;
        // The description was read just now, so the Enabled case need not read it again.
        isNew = true;
    }
    TBassWASAPIDeviceInfo& device = *found->second;
    // The name is copied before the endpoint's data may be updated, so the log shows the name
    // known until then.
    const QString name = device.PhysicalDevice->GetDeviceName();
    auto log = [&](const QString& iText) {
        LogAudioMessage(fInstance.get(), lcDebug,
            QStringLiteral("WASAPI: Device %1 (%2) %3").arg(iDevice).arg(name, iText));
    };
    switch (iNotify) {
    case audiolib::endpointnotify::Enabled: {
        log(QStringLiteral("connected"));
        // An endpoint that comes back may have changed while it was away, so its description is
        // refreshed before it is used. If that cannot be read, the endpoint stays disabled and the
        // physical device is not told.
        if (!device.IsEnabled && !isNew) {
            audiolib::TEndpointInfo info;
            if (!audiolib::EndpointGetDeviceInfo(iDevice, info))
                return;
            device.PhysicalDevice->UpdateWASAPIInfo(info);
        }
        device.IsEnabled = true;
        // DevicesCreated stays set when an endpoint is disconnected, so its logical devices remain
        // in the lists and a reconnection does not add them twice.
        if (!device.DevicesCreated) {
            device.CreateDevices(fInstance);
            device.DevicesCreated = true;
        }
        break;
    }
    case audiolib::endpointnotify::Disabled:
        log(QStringLiteral("disconnected"));
        device.IsEnabled = false;
        break;
    case audiolib::endpointnotify::Fail:
        log(QStringLiteral("failed"));
        break;
    case audiolib::endpointnotify::DefOutput:
        log(QStringLiteral("is now the default output device"));
        // The index is stored first, because PointDefault looks the target up through it.
        fDefaultDevice[adtPlayback] = iDevice;
        PointDefault(adtPlayback);
        break;
    case audiolib::endpointnotify::DefInput:
        log(QStringLiteral("is now the default input device"));
        fDefaultDevice[adtRecording] = iDevice;
        PointDefault(adtRecording);
        break;
    default:
        break;
    }
    // The physical device hears of it last, when the table and the default targets are already up
    // to date. Kinds the switch does not know are passed on too.
    device.PhysicalDevice->WASAPINotify(iNotify);
}

void TBassWASAPIManager::PointDefault(TAudioDeviceType iType)
{
    const auto found = fDevices.find(fDefaultDevice[iType]);
    TBaseBassWASAPIPhysicalDevice* target
        = found == fDevices.end() ? nullptr : found->second->PhysicalDevice.get();
    // The dynamic cast turns a missing device, or one of the wrong direction, into null, which
    // leaves the default device without a target. If the target is the same as before,
    // SetTargetDevice returns without touching the sound.
    if (iType == adtPlayback)
        fDefaultPlaybackDevice->SetTargetDevice(
            dynamic_cast<TBassWASAPIPhysicalPlaybackDevice*>(target));
    else
        fDefaultRecordDevice->SetTargetDevice(
            dynamic_cast<TBassWASAPIPhysicalRecordDevice*>(target));
}
