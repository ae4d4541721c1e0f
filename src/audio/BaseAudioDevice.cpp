/*
 * Gives a device its class description, its fixed properties and its interface lookup, which tries
 * IAudioDevice first and leaves the rest to TUpdateObject.
 */
#include "audio/BaseAudioDevice.h"

const TClassInfo& TBaseAudioDevice::ClassInfo()
{
    // Built on the first call and shared by later ones; C++ makes this initialisation thread-safe.
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseAudioDevice, TUpdateObject>("TBaseAudioDevice", Attributes());
    return sInfo;
}

TBaseAudioDevice::TBaseAudioDevice(const Ref<IInstanceData>& iInstance, QString iDeviceClass,
    QString iID, QString iDisplayName, QString iSummary, std::int32_t iSortOrder)
    : TUpdateObject(iInstance)
    , fDeviceClass(std::move(iDeviceClass))
    , fID(std::move(iID))
    , fDisplayName(std::move(iDisplayName))
    , fSummary(std::move(iSummary))
    , fSortOrder(iSortOrder)
{
}

HRESULT TBaseAudioDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAudioDevice>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}
