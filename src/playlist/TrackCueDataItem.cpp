/*
 * Stores the data of one track marker and builds the text that describes it. The attributes are a
 * string list the marker keeps to itself: it is made in the constructor, handed out as a clone and
 * filled from the caller's list, so callers change it only through SetAttributes. The other values
 * are plain fields, listed in ClassInfo for storing.
 */
#include "playlist/TrackCueDataItem.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

namespace {

// Prefers the list class of the instance's factory. With no factory, or one that returns no list,
// the general CreateStrings serves instead, so a marker can be made without a factory.
Ref<IStrings> CreateStringsOf(const Ref<IInstanceData>& iInstance)
{
    if (Ref<IFactory> factory = InstanceFactory(iInstance))
        if (Ref<IStrings> strings = factory->CreateStrings())
            return strings;
    return CreateStrings();
}

} // namespace

const TClassInfo& TTrackCueDataItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TTrackCueDataItem, TBaseCueDataItem>(
        "TTrackCueDataItem",
        Attributes(ClassIDAttribute("Track"), ClassDescriptionAttribute("Track Marker"),
            PersistentFields(
                Field(&TTrackCueDataItem::fTitle, PersistentStringAttribute("Title", "")),
                Field(&TTrackCueDataItem::fArtist, PersistentStringAttribute("Artist", "")),
                Field(&TTrackCueDataItem::fFilename, PersistentStringAttribute("Filename", "")),
                Field(&TTrackCueDataItem::fDatabaseID, PersistentStringAttribute("DatabaseID", "")),
                Field(&TTrackCueDataItem::fAttributes,
                    PersistentStringsMapAttribute("Attributes", "Item", "Name", "Value", false)),
                Field(&TTrackCueDataItem::fItemType,
                    PersistentEnumAttribute("ItemType", "Unknown")))));
    return sInfo;
}

TTrackCueDataItem::TTrackCueDataItem(const Ref<IInstanceData>& iInstance, double iPosition)
    : TBaseCueDataItem(iInstance, iPosition)
    , fAttributes(CreateStringsOf(iInstance))
{
}

HRESULT TTrackCueDataItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ITrackCueDataItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseCueDataItem::QueryInterface(iIID, oObject);
}

void TTrackCueDataItem::InitDefaults()
{
    TBaseCueDataItem::InitDefaults();
    // Without a factory the type stays as it was, which is pitUnknown for a new marker.
    if (Ref<IFactory> factory = InstanceFactory(fInstance))
        fItemType = factory->GetDefaultTrackCueDataItemType();
}

Ref<IStrings> TTrackCueDataItem::GetAttributes()
{
    TReadScope read(this);
    // A clone, because the caller goes on using the list after the lock is released.
    return fAttributes->Clone();
}

void TTrackCueDataItem::SetAttributes(const Ref<IStrings>& iValue)
{
    TUpdateScope update(this);
    // Fills the existing list and does not adopt iValue, so later changes to the caller's list do
    // not reach the marker.
    fAttributes->Assign(iValue);
    // Marked by hand, as this setter does not go through UpdateFieldDefault, and while the update
    // is still open.
    fChanged |= fDefaultChangedDetails;
    update.End();
}

QString TTrackCueDataItem::DoGetParameters()
{
    // Artist "A" and title "B" give "A - B"; with one of them empty the other stands alone without
    // the dash, and with both empty the text is empty.
    if (!fArtist.isEmpty() && !fTitle.isEmpty())
        return fArtist + QStringLiteral(" - ") + fTitle;
    return fArtist.isEmpty() ? fTitle : fArtist;
}
