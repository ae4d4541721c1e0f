/*
 * Completes the shared Radiohost CSC base class with a lookup that takes a line's ID as an
 * internal one.
 */
#include "playlist/storage/RadiohostCSCInternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TRadiohostCSCInternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TRadiohostCSCInternalIDPlaylistImporter,
        TBaseRadiohostCSCPlaylistImporter>("TRadiohostCSCInternalIDPlaylistImporter",
        Attributes(ClassIDAttribute("RadiohostCSCInternalID"),
            ClassDescriptionAttribute("Radiohost CSC (Internal ID)")));
    return sInfo;
}

void TRadiohostCSCInternalIDPlaylistImporter::ResolveLineItem(
    const QString& iID, Ref<IPlaylistItem>& oItem)
{
    // The lookup kind is what separates this from the external ID reader; the result goes back
    // through oItem.
    LookupItem(iID, lkInternalID, oItem);
}
