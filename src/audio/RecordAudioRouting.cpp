/*
 * Finds the record device behind a routing node: the base class resolves the node against the
 * instance's record device list, and the result is narrowed to IRecordDevice.
 */
#include "audio/RecordAudioRouting.h"

#include "core/InstanceDataIntf.h"

const TClassInfo& TRecordAudioRouting::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRecordAudioRouting, TAudioRouting>("TRecordAudioRouting", Attributes());
    return sInfo;
}

TRecordAudioRouting::TRecordAudioRouting(const Ref<IInstanceData>& iInstance)
    : TAudioRouting(iInstance, iInstance ? iInstance->GetRecordDevices() : nullptr)
{
}

HRESULT TRecordAudioRouting::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecordAudioRouting>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAudioRouting::QueryInterface(iIID, oObject);
}

Ref<IRecordDevice> TRecordAudioRouting::GetRecordDevice(const QString& iNodeID)
{
    const TAudioRoutingResolveResult result = Resolve(iNodeID);
    // Resolving yields a device ID, which the list turns into an object.
    return Supports<IRecordDevice>(DeviceList()->FindByID(result.DeviceLookupResult.Device));
}
