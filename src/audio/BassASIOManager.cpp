/*
 * Turns the drivers the audio layer lists into device objects and passes calls on to them by
 * driver number. The constructor fills the list once and the destructor empties it, so in between
 * a position keeps its meaning. The lookup comes in two strengths: FindDevice answers null for an
 * unknown number, which the level queries pass on, while Device raises, which the enabled, open
 * and close calls rely on.
 */
#include "audio/BassASIOManager.h"

#include "audio/BassASIOPhysicalDevice.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/ChannelDriverLib.h"

const TClassInfo& TBassASIOManager::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassASIOManager, TUpdateObject>("TBassASIOManager", Attributes());
    return sInfo;
}

TBassASIOManager::TBassASIOManager(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    audiolib::TDriverInfo info;
    // The first number the layer refuses ends the loop, so the entry at position n is driver n.
    // With two drivers, 0 and 1 are added and the call for 2 stops it.
    for (std::int32_t n = 0; audiolib::DriverGetDeviceInfo(n, info); ++n)
        fDevices.push_back(
            Ref<TBassASIOPhysicalDevice>(NewObject<TBassASIOPhysicalDevice>(fInstance, n)));
}

TBassASIOManager::~TBassASIOManager()
{
    // The logical devices were given a reference to their physical device, so they leave both
    // lists before the manager drops its own.
    const QString deviceClass = QStringLiteral("ASIO");
    if (Ref<IPlaybackDeviceList> list = fInstance ? fInstance->GetPlaybackDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    if (Ref<IRecordDeviceList> list = fInstance ? fInstance->GetRecordDevices() : nullptr)
        list->DeleteByDeviceClass(deviceClass);
    fDevices.clear();
}

HRESULT TBassASIOManager::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassASIOManager>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::int32_t TBassASIOManager::GetDeviceCount()
{
    TReadScope read(this);
    return static_cast<std::int32_t>(fDevices.size());
}

Ref<TBassASIOPhysicalDevice> TBassASIOManager::FindDevice(std::int32_t iIndex)
{
    TReadScope read(this);
    if (iIndex < 0 || iIndex >= static_cast<std::int32_t>(fDevices.size()))
        return nullptr;
    return fDevices[static_cast<std::size_t>(iIndex)];
}

Ref<TBassASIOPhysicalDevice> TBassASIOManager::Device(std::int32_t iIndex)
{
    // The read lock ends inside FindDevice, so the driver call that follows runs without the
    // manager's lock.
    Ref<TBassASIOPhysicalDevice> device = FindDevice(iIndex);
    if (!device)
        throw Exception(QStringLiteral("No ASIO device %1").arg(iIndex));
    return device;
}

bool TBassASIOManager::IsDeviceEnabled(std::int32_t iIndex)
{
    return !Device(iIndex)->IsIgnored();
}

void TBassASIOManager::InitDevice(std::int32_t iIndex)
{
    Device(iIndex)->InitDevice();
}

void TBassASIOManager::FreeDevice(std::int32_t iIndex)
{
    Device(iIndex)->FreeDevice();
}

Ref<ILevelInfo> TBassASIOManager::GetPlaybackLevelInfo(std::int32_t iIndex)
{
    Ref<TBassASIOPhysicalDevice> device = FindDevice(iIndex);
    return device ? device->GetPlaybackLevelInfo() : nullptr;
}

Ref<ILevelInfo> TBassASIOManager::GetRecordLevelInfo(std::int32_t iIndex)
{
    Ref<TBassASIOPhysicalDevice> device = FindDevice(iIndex);
    return device ? device->GetRecordLevelInfo() : nullptr;
}
