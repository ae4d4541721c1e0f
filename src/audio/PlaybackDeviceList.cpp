/*
 * Gives the general device list a playback face: the base class holds and finds the devices, and
 * the accessors here ask each result for IPlaybackDevice.
 */
#include "audio/PlaybackDeviceList.h"

const TClassInfo& TPlaybackDeviceList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlaybackDeviceList, TAudioDeviceList>(
        "TPlaybackDeviceList", Attributes());
    return sInfo;
}

TPlaybackDeviceList::TPlaybackDeviceList(const Ref<IInstanceData>& iInstance)
    : TAudioDeviceList(iInstance, adtPlayback)
{
}

HRESULT TPlaybackDeviceList::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The list's own interface is tried first, and other IIDs go on to the base class.
    if (QueryInterfaceOf<IPlaybackDeviceList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAudioDeviceList::QueryInterface(iIID, oObject);
}

Ref<IPlaybackDevice> TPlaybackDeviceList::GetItem(std::int32_t iIndex)
{
    return Supports<IPlaybackDevice>(GetAudioDevice(iIndex));
}

Ref<IPlaybackDevice> TPlaybackDeviceList::GetNoAudioPlaybackDevice()
{
    return Supports<IPlaybackDevice>(GetNoAudioDevice());
}
