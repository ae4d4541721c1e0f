/*
 * Plays a record input without a set end. BuildSource hands the input's source straight to the
 * caller, with no item clock around it, unlike the finite live feed, so no duration is applied
 * here.
 */
#include "playlist/InfiniteLiveFeedPlaylistItem.h"

#include "playlist/ItemSourceBuilders.h"

#include "core/UpdateScope.h"
#include "audio/intf/AudioSourceIntf.h"

const TClassInfo& TInfiniteLiveFeedPlaylistItem::ClassInfo()
{
    // The field names and defaults equal those of the finite feed; the class ID tells the two
    // apart.
    static const TClassInfo sInfo
        = TClassInfo::Of<TInfiniteLiveFeedPlaylistItem, TPlayablePlaylistItem>(
            "TInfiniteLiveFeedPlaylistItem",
            Attributes(ClassIDAttribute("InfiniteLiveFeed"),
                ClassDescriptionAttribute("Live Feed (infinite)"),
                PersistentFields(Field(&TInfiniteLiveFeedPlaylistItem::fRecordDeviceIndex,
                                     PersistentIntegerAttribute("RecordDeviceIndex", 1)),
                    Field(&TInfiniteLiveFeedPlaylistItem::fDelay,
                        PersistentTimeValueAttribute("RecordDelay", 0)),
                    Field(&TInfiniteLiveFeedPlaylistItem::fFadeIn,
                        PersistentIntegerAttribute("FadeIn", 0)))));
    return sInfo;
}

TInfiniteLiveFeedPlaylistItem::TInfiniteLiveFeedPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlayablePlaylistItem(iInstance)
{
}

HRESULT TInfiniteLiveFeedPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    // The finite feed answers ILiveFeedPlaylistItem too, so a caller that must know the kind has
    // to ask for the more specific interface.
    if (QueryInterfaceOf<IInfiniteLiveFeedPlaylistItem, ILiveFeedPlaylistItem>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TPlayablePlaylistItem::QueryInterface(iIID, oObject);
}

Ref<IAudioSource> TInfiniteLiveFeedPlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    // Keeps the three settings consistent with each other while the source is being built.
    TReadScope read(this);
    return BuildRecordInputSource(
        fInstance, Ref<IPlaylistItem>(this), iDevices, fRecordDeviceIndex, fDelay, fFadeIn);
}
