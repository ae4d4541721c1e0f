/*
 * Supplies the one step this class overrides of its TLF base class: the ID text handed to
 * ResolveLineItem is looked up, unchanged, as an internal ID.
 */
#include "playlist/storage/TLFInternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TTLFInternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTLFInternalIDPlaylistImporter, TBaseTLFPlaylistImporter>(
            "TTLFInternalIDPlaylistImporter",
            Attributes(
                ClassIDAttribute("TLFInternalID"), ClassDescriptionAttribute("TLF (Internal ID)")));
    return sInfo;
}

void TTLFInternalIDPlaylistImporter::ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem)
{
    LookupItem(iID, lkInternalID, oItem);
}
