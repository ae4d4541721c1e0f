/*
 * Plays an internet address as an item of fixed length. BuildSource copies the settings out of the
 * item, builds the stream source from them and wraps it in the item's clock, which ends it after
 * the duration. Because the length comes from the item and not from the stream, the consistency
 * check looks at the duration as well as the address.
 */
#include "playlist/StreamPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemSourceBuilders.h"
#include "playlist/SilencePlaylistItem.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "audio/intf/AudioSourceIntf.h"

const TClassInfo& TStreamPlaylistItem::ClassInfo()
{
    // The defaults for the timeout (10) and the fade-in (0) repeat the initialisers of the fields
    // in the class; change both places together.
    static const TClassInfo sInfo = TClassInfo::Of<TStreamPlaylistItem, TCueablePlaylistItem>(
        "TStreamPlaylistItem",
        Attributes(ClassIDAttribute("Stream"), ClassDescriptionAttribute("Stream"),
            PersistentFields(
                Field(&TStreamPlaylistItem::fTimeout, PersistentIntegerAttribute("Timeout", 10)),
                Field(&TStreamPlaylistItem::fURL, PersistentStringAttribute("URL", "", pidURL)),
                Field(&TStreamPlaylistItem::fFadeIn, PersistentIntegerAttribute("FadeIn", 0)))));
    return sInfo;
}

TStreamPlaylistItem::TStreamPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TCueablePlaylistItem(iInstance)
{
}

HRESULT TStreamPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IFiniteStreamPlaylistItem, IStreamPlaylistItem>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

void TStreamPlaylistItem::InitDefaults()
{
    TCueablePlaylistItem::InitDefaults();
    // Set after the base class has put in its own defaults, so that the stream type is the one
    // that stays.
    SetItemType(pitStream);
}

Ref<IAudioSource> TStreamPlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    // The fields are read under the lock, the address is opened without it: a server that
    // stalls must not hold up whoever reads the item meanwhile.
    const QString url = GetURL();
    const std::int32_t fadeIn = GetFadeIn();
    const std::int32_t timeout = GetTimeout();
    // Both builders get this same reference, so the stream and its clock belong to one item.
    Ref<IPlaylistItem> self(this);
    Ref<IAudioSource> stream = BuildStreamSource(fInstance, self, iDevices, url, fadeIn, timeout);
    // The stream has to exist first: the clock takes it as its slave, and the caller receives the
    // clock.
    return WrapInItemClock(fInstance, self, iDevices, stream);
}

Ref<IStrings> TStreamPlaylistItem::DoConsistencyCheck()
{
    // The messages are added to the base class's list, so one check reports the problems of both
    // levels.
    Ref<IStrings> result = TCueablePlaylistItem::DoConsistencyCheck();
    if (GetURL().isEmpty())
        result->Add(_("URL must not be empty."));
    CheckDurationSet(result, GetDuration());
    return result;
}
