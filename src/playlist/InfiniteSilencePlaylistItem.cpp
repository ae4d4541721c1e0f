/*
 * Describes the silence item to the class registry, answers for its interfaces and builds its
 * source. The source comes from the process-wide creator table, so that table must be filled
 * before BuildSource runs.
 */
#include "playlist/InfiniteSilencePlaylistItem.h"

#include "playlist/ItemAudioCreators.h"
#include "playlist/ItemSourceBuilders.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"

const TClassInfo& TInfiniteSilencePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInfiniteSilencePlaylistItem, TPlayablePlaylistItem>(
            "TInfiniteSilencePlaylistItem",
            Attributes(ClassIDAttribute("InfiniteSilence"),
                ClassDescriptionAttribute("Silence (infinite)")));
    return sInfo;
}

TInfiniteSilencePlaylistItem::TInfiniteSilencePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlayablePlaylistItem(iInstance)
{
}

HRESULT TInfiniteSilencePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The interfaces added by this class are tried first; the base answers for the rest, including
    // failure.
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IInfiniteSilencePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlayablePlaylistItem::QueryInterface(iIID, oObject);
}

void TInfiniteSilencePlaylistItem::InitDefaults()
{
    // The base runs first, so the silence type set afterwards is the one that stays.
    TPlayablePlaylistItem::InitDefaults();
    SetItemType(pitSilence);
}

Ref<IAudioSource> TInfiniteSilencePlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    // An empty device set raises here, before the creator is called. Only the device's ID is
    // passed on.
    return CreateInfiniteSilenceAudioSource(
        fInstance, MainPlaybackDevice(iDevices)->GetID(), Ref<IPlaylistItem>(this));
}
