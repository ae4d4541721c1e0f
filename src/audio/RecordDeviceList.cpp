/*
 * Gives the general device list a record face: the base class holds and finds the devices, and the
 * accessors here ask each result for IRecordDevice.
 */
#include "audio/RecordDeviceList.h"

const TClassInfo& TRecordDeviceList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRecordDeviceList, TAudioDeviceList>("TRecordDeviceList", Attributes());
    return sInfo;
}

TRecordDeviceList::TRecordDeviceList(const Ref<IInstanceData>& iInstance)
    : TAudioDeviceList(iInstance, adtRecording)
{
}

HRESULT TRecordDeviceList::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The list's own interface is tried first, and other IIDs go on to the base class.
    if (QueryInterfaceOf<IRecordDeviceList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAudioDeviceList::QueryInterface(iIID, oObject);
}

Ref<IRecordDevice> TRecordDeviceList::GetItem(std::int32_t iIndex)
{
    return Supports<IRecordDevice>(GetAudioDevice(iIndex));
}

Ref<IRecordDevice> TRecordDeviceList::GetNoAudioRecordDevice()
{
    return Supports<IRecordDevice>(GetNoAudioDevice());
}
