/*
 * Completes the simple CSV base class with a lookup that takes a line's value as an external ID.
 */
#include "playlist/storage/SimpleCSVExternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TSimpleCSVExternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSimpleCSVExternalIDPlaylistImporter, TBaseSimpleCSVPlaylistImporter>(
            "TSimpleCSVExternalIDPlaylistImporter",
            Attributes(ClassIDAttribute("SimpleCSVExternalID"),
                ClassDescriptionAttribute("Simple CSV File (External ID)")));
    return sInfo;
}

void TSimpleCSVExternalIDPlaylistImporter::ResolveLineItem(
    const QString& iValue, const QString&, Ref<IPlaylistItem>& oItem)
{
    // The line's title takes no part in the lookup. What oItem holds for an ID that is not found
    // is up to LookupItem.
    LookupItem(iValue, lkExternalID, oItem);
}
