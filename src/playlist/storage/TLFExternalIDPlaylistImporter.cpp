/*
 * Completes the shared TLF base class with a lookup that takes a line's ID as an external one.
 */
#include "playlist/storage/TLFExternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TTLFExternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTLFExternalIDPlaylistImporter, TBaseTLFPlaylistImporter>(
            "TTLFExternalIDPlaylistImporter",
            Attributes(
                ClassIDAttribute("TLFExternalID"), ClassDescriptionAttribute("TLF (External ID)")));
    return sInfo;
}

void TTLFExternalIDPlaylistImporter::ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem)
{
    // The ID is passed on as received, and LookupItem settles what oItem holds afterwards.
    LookupItem(iID, lkExternalID, oItem);
}
