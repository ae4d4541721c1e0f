/*
 * Adds to the shared Radiohost CSC base class the one step that depends on the kind of ID.
 */
#include "playlist/storage/RadiohostCSCExternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TRadiohostCSCExternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TRadiohostCSCExternalIDPlaylistImporter,
        TBaseRadiohostCSCPlaylistImporter>("TRadiohostCSCExternalIDPlaylistImporter",
        Attributes(ClassIDAttribute("RadiohostCSCExternalID"),
            ClassDescriptionAttribute("Radiohost CSC (External ID)")));
    return sInfo;
}

void TRadiohostCSCExternalIDPlaylistImporter::ResolveLineItem(
    const QString& iID, Ref<IPlaylistItem>& oItem)
{
    // oItem is handed straight on, so LookupItem decides what it holds when the ID is not found.
    LookupItem(iID, lkExternalID, oItem);
}
