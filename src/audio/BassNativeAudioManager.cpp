/*
 * Builds one physical device object for each usable output and input at construction and keeps
 * them in two maps keyed by device number. Lookups take the read lock and hand out a reference of
 * their own, so the call on the device runs after the lookup's lock has gone. The init and free
 * operations turn a missing device into an exception, while the level queries pass the null on.
 */
#include "audio/BassNativeAudioManager.h"

#include "audio/AudioSystemLog.h"
#include "audio/BassNativePhysicalPlaybackDevice.h"
#include "audio/BassNativePhysicalRecordDevice.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/DeviceLib.h"

const TClassInfo& TBassNativeAudioManager::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassNativeAudioManager, TUpdateObject>(
        "TBassNativeAudioManager", Attributes());
    return sInfo;
}

TBassNativeAudioManager::TBassNativeAudioManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    Ref<IConfiguration> config = fInstance->GetConfig();
    audiolib::TDeviceInfo info;
    // The first number the library does not know ends the list. An output that is ignored or fails
    // leaves a gap and the others keep their numbers: with output 2 ignored, the map holds 1 and
    // 3.
    for (std::int32_t n = 1; audiolib::GetDeviceInfo(n, info); ++n) {
        if (config->ReadOnOff(QStringLiteral("devices"), QStringLiteral("IgnoreDevice"),
                QStringLiteral("BASS:%1").arg(n), false))
            continue;
        // One failing output must not keep the rest from being listed. Probe errors are already
        // caught in the device's constructor, so what arrives here comes from its earlier steps,
        // such as reading the device information.
        try {
            fPlaybackDevices[n] = Ref<TBassNativePhysicalPlaybackDevice>(
                NewObject<TBassNativePhysicalPlaybackDevice>(fInstance, n));
        } catch (const std::exception& e) {
            LogAudioMessage(fInstance.get(), lcError,
                _("Error initializing native audio device %1: %2")
                    .arg(n)
                    .arg(AudioExceptionText(e)));
        }
    }
    // Inputs are not checked against IgnoreDevice.
    for (std::int32_t n = 0; audiolib::RecordGetDeviceInfo(n, info); ++n)
        fRecordDevices[n] = Ref<TBassNativePhysicalRecordDevice>(
            NewObject<TBassNativePhysicalRecordDevice>(fInstance, n));
}

TBassNativeAudioManager::~TBassNativeAudioManager()
{
    const QString deviceClass = QStringLiteral("BASS");
    // The logical devices leave the lists before the maps let go of the physical devices that
    // created them.
    if (Ref<IPlaybackDeviceList> list = fInstance ? fInstance->GetPlaybackDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    if (Ref<IRecordDeviceList> list = fInstance ? fInstance->GetRecordDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    fPlaybackDevices.clear();
    fRecordDevices.clear();
}

HRESULT TBassNativeAudioManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassNativeAudioManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<TBassNativePhysicalPlaybackDevice> TBassNativeAudioManager::FindPlaybackDevice(
    std::int32_t iIndex)
{
    TReadScope read(this);
    auto found = fPlaybackDevices.find(iIndex);
    return found == fPlaybackDevices.end() ? nullptr : found->second;
}

Ref<TBassNativePhysicalRecordDevice> TBassNativeAudioManager::FindRecordDevice(std::int32_t iIndex)
{
    TReadScope read(this);
    auto found = fRecordDevices.find(iIndex);
    return found == fRecordDevices.end() ? nullptr : found->second;
}

Ref<TBassNativePhysicalPlaybackDevice> TBassNativeAudioManager::PlaybackDevice(std::int32_t iIndex)
{
    Ref<TBassNativePhysicalPlaybackDevice> device = FindPlaybackDevice(iIndex);
    if (!device)
        throw Exception(QStringLiteral("No native audio output %1").arg(iIndex));
    return device;
}

Ref<TBassNativePhysicalRecordDevice> TBassNativeAudioManager::RecordDevice(std::int32_t iIndex)
{
    Ref<TBassNativePhysicalRecordDevice> device = FindRecordDevice(iIndex);
    if (!device)
        throw Exception(QStringLiteral("No native audio input %1").arg(iIndex));
    return device;
}

void TBassNativeAudioManager::InitPlaybackDevice(std::int32_t iIndex)
{
    // The opening is counted, so each call needs its own FreePlaybackDevice. It opens the output
    // without a mixer.
    PlaybackDevice(iIndex)->Acquire(0);
}

void TBassNativeAudioManager::FreePlaybackDevice(std::int32_t iIndex)
{
    PlaybackDevice(iIndex)->Release();
}

Ref<ILevelInfo> TBassNativeAudioManager::GetPlaybackLevelInfo(std::int32_t iIndex)
{
    Ref<TBassNativePhysicalPlaybackDevice> device = FindPlaybackDevice(iIndex);
    // Null also comes back for a known output whose mixer is not open; InitPlaybackDevice alone
    // does not change that.
    return device ? device->GetLevelInfo() : nullptr;
}

void TBassNativeAudioManager::InitRecordDevice(std::int32_t iIndex)
{
    RecordDevice(iIndex)->AcquireRecordDevice();
}

void TBassNativeAudioManager::FreeRecordDevice(std::int32_t iIndex)
{
    RecordDevice(iIndex)->ReleaseRecordDevice();
}

Ref<ILevelInfo> TBassNativeAudioManager::GetRecordLevelInfo(std::int32_t iIndex)
{
    Ref<TBassNativePhysicalRecordDevice> device = FindRecordDevice(iIndex);
    return device ? device->GetLevelInfo() : nullptr;
}
