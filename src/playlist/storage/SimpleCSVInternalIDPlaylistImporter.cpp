/*
 * Completes the simple CSV base class with a lookup that takes a line's value as an internal ID.
 */
#include "playlist/storage/SimpleCSVInternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TSimpleCSVInternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSimpleCSVInternalIDPlaylistImporter, TBaseSimpleCSVPlaylistImporter>(
            "TSimpleCSVInternalIDPlaylistImporter",
            Attributes(ClassIDAttribute("SimpleCSVInternalID"),
                ClassDescriptionAttribute("Simple CSV File (Internal ID)")));
    return sInfo;
}

void TSimpleCSVInternalIDPlaylistImporter::ResolveLineItem(
    const QString& iValue, const QString&, Ref<IPlaylistItem>& oItem)
{
    // The title parameter is left unnamed because the lookup needs the ID alone; oItem is filled,
    // or not, by LookupItem.
    LookupItem(iValue, lkInternalID, oItem);
}
