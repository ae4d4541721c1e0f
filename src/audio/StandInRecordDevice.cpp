/*
 * Adds IRecordDevice to what the base device answers and keeps the access object and channel count
 * it was constructed with, while identity and sort order go to the base class.
 */
#include "audio/StandInRecordDevice.h"

const TClassInfo& TStandInRecordDevice::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandInRecordDevice, TBaseAudioDevice>(
        "TStandInRecordDevice", Attributes());
    return sInfo;
}

TStandInRecordDevice::TStandInRecordDevice(const Ref<IInstanceData>& iInstance,
    const Ref<IRecordDeviceAccess>& iAccess, std::int32_t iChannels, const QString& iDeviceClass,
    const QString& iID, const QString& iDisplayName, const QString& iSummary,
    std::int32_t iSortOrder)
    : TBaseAudioDevice(iInstance, iDeviceClass, iID, iDisplayName, iSummary, iSortOrder)
    , fAccess(iAccess)
    , fChannels(iChannels)
{
}

HRESULT TStandInRecordDevice::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The own interface is tried first; any other identifier falls through to the base class.
    if (QueryInterfaceOf<IRecordDevice>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAudioDevice::QueryInterface(iIID, oObject);
}
