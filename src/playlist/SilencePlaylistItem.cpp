/*
 * Implements an item that plays silence by having the playback device play generated file data, so
 * no special source kind is needed. The item's duration sets the length of that data, which is why
 * the consistency check reports a duration of 0.
 */
#include "playlist/SilencePlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/ItemSourceBuilders.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"

#include "audio/intf/FileDataIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TSilencePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSilencePlaylistItem, TCueablePlaylistItem>("TSilencePlaylistItem",
            Attributes(ClassIDAttribute("Silence"), ClassDescriptionAttribute("Silence")));
    return sInfo;
}

TSilencePlaylistItem::TSilencePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TCueablePlaylistItem(iInstance)
{
}

HRESULT TSilencePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The item's own interfaces are tried first; the base answers for the rest.
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ISilencePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

void TSilencePlaylistItem::InitDefaults()
{
    TCueablePlaylistItem::InitDefaults();
    // Set after the base's defaults, so that they cannot overwrite the type.
    SetItemType(pitSilence);
}

// The purpose is ignored: each one gets the same source. The duration is read here, when the
// source is built.
Ref<IAudioSource> TSilencePlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    Ref<IPlaybackDevice> device = MainPlaybackDevice(iDevices);
    Ref<IFileData> data = CreateSilenceFileData(fInstance, GetDuration());
    return device->BuildFileDataSource(Ref<IPlaylistItem>(this), data);
}

Ref<IStrings> TSilencePlaylistItem::DoConsistencyCheck()
{
    // The base makes the list, so its messages come before the one about the duration.
    Ref<IStrings> result = TCueablePlaylistItem::DoConsistencyCheck();
    CheckDurationSet(result, GetDuration());
    return result;
}

void CheckDurationSet(const Ref<IStrings>& ioMessages, double iDuration)
{
    if (iDuration == 0)
        ioMessages->Add(_("Duration should be greater than 0 seconds."));
}
