/*
 * Describes the endless stream item and its persistent fields, and turns its settings into a
 * network stream source. BuildSource reads URL, fade-in and timeout through the locking-aware
 * getters and leaves device choice and address expansion to BuildStreamSource. DoConsistencyCheck
 * reports a missing URL as a message rather than raising.
 */
#include "playlist/InfiniteStreamPlaylistItem.h"

#include "playlist/ItemSourceBuilders.h"
#include "playlist/SilencePlaylistItem.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "audio/intf/AudioSourceIntf.h"

const TClassInfo& TInfiniteStreamPlaylistItem::ClassInfo()
{
    // Built once, on the first call, and shared from then on. The defaults in the field table (10
    // for the timeout, 0 for the fade-in) repeat the initialisers in the class; change both
    // together.
    static const TClassInfo sInfo
        = TClassInfo::Of<TInfiniteStreamPlaylistItem, TPlayablePlaylistItem>(
            "TInfiniteStreamPlaylistItem",
            Attributes(ClassIDAttribute("InfiniteStream"),
                ClassDescriptionAttribute("Stream (infinite)"),
                PersistentFields(Field(&TInfiniteStreamPlaylistItem::fURL,
                                     PersistentStringAttribute("URL", "", pidURL)),
                    Field(&TInfiniteStreamPlaylistItem::fTimeout,
                        PersistentIntegerAttribute("Timeout", 10)),
                    Field(&TInfiniteStreamPlaylistItem::fFadeIn,
                        PersistentIntegerAttribute("FadeIn", 0)))));
    return sInfo;
}

TInfiniteStreamPlaylistItem::TInfiniteStreamPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlayablePlaylistItem(iInstance)
{
}

HRESULT TInfiniteStreamPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    // Both stream interfaces are answered here, so code that knows only the general one can use
    // this item too.
    if (QueryInterfaceOf<IInfiniteStreamPlaylistItem, IStreamPlaylistItem>(this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TPlayablePlaylistItem::QueryInterface(iIID, oObject);
}

void TInfiniteStreamPlaylistItem::InitDefaults()
{
    TPlayablePlaylistItem::InitDefaults();
    SetItemType(pitStream);
}

Ref<IAudioSource> TInfiniteStreamPlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose)
{
    // Opened without the item's lock, as the finite stream item does.
    const QString url = GetURL();
    // Each getter is a separate read, so a change made by another thread in between can pair a new
    // value with an older one.
    const std::int32_t fadeIn = GetFadeIn();
    const std::int32_t timeout = GetTimeout();
    return BuildStreamSource(fInstance, Ref<IPlaylistItem>(this), iDevices, url, fadeIn, timeout);
}

Ref<IStrings> TInfiniteStreamPlaylistItem::DoConsistencyCheck()
{
    // The base's list is extended, not replaced, so its messages come first.
    Ref<IStrings> result = TPlayablePlaylistItem::DoConsistencyCheck();
    // Only an empty text is reported; a malformed address passes this check.
    if (GetURL().isEmpty())
        result->Add(_("URL must not be empty."));
    return result;
}
