/*
 * Plays a record input for a limited time. BuildSource first makes the input's source from the
 * device index, delay and fade-in, then wraps it in a clock built for this item, and that clock is
 * what the caller gets. The consistency check covers the duration on which this clock depends.
 */
#include "playlist/FiniteLiveFeedPlaylistItem.h"

#include "playlist/ItemSourceBuilders.h"
#include "playlist/SilencePlaylistItem.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "audio/intf/AudioSourceIntf.h"

const TClassInfo& TFiniteLiveFeedPlaylistItem::ClassInfo()
{
    // The defaults 1, 0 and 0 repeat the header's initial values, so change both together.
    static const TClassInfo sInfo
        = TClassInfo::Of<TFiniteLiveFeedPlaylistItem, TCueablePlaylistItem>(
            "TFiniteLiveFeedPlaylistItem",
            Attributes(ClassIDAttribute("LiveFeed"), ClassDescriptionAttribute("Live Feed"),
                PersistentFields(Field(&TFiniteLiveFeedPlaylistItem::fRecordDeviceIndex,
                                     PersistentIntegerAttribute("RecordDeviceIndex", 1)),
                    Field(&TFiniteLiveFeedPlaylistItem::fDelay,
                        PersistentTimeValueAttribute("RecordDelay", 0)),
                    Field(&TFiniteLiveFeedPlaylistItem::fFadeIn,
                        PersistentIntegerAttribute("FadeIn", 0)))));
    return sInfo;
}

TFiniteLiveFeedPlaylistItem::TFiniteLiveFeedPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TCueablePlaylistItem(iInstance)
{
}

HRESULT TFiniteLiveFeedPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IFiniteLiveFeedPlaylistItem, ILiveFeedPlaylistItem>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

Ref<IAudioSource> TFiniteLiveFeedPlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    // Held over both builder calls, so the index, delay and fade-in come from one state of the
    // item.
    TReadScope read(this);
    Ref<IPlaylistItem> self(this);
    Ref<IAudioSource> input
        = BuildRecordInputSource(fInstance, self, iDevices, fRecordDeviceIndex, fDelay, fFadeIn);
    return WrapInItemClock(fInstance, self, iDevices, input);
}

Ref<IStrings> TFiniteLiveFeedPlaylistItem::DoConsistencyCheck()
{
    Ref<IStrings> result = TCueablePlaylistItem::DoConsistencyCheck();
    // Adds to the inherited findings, because the clock needs a duration to know when to stop the
    // input.
    CheckDurationSet(result, GetDuration());
    return result;
}
