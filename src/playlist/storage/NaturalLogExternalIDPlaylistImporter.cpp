/*
 * Supplies the lookup step of the base importer: the ID text of a line is resolved as an external
 * ID, and the result goes back through oItem, while the rest of the import stays in the base
 * class.
 */
#include "playlist/storage/NaturalLogExternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TNaturalLogExternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNaturalLogExternalIDPlaylistImporter, TBaseNaturalLogPlaylistImporter>(
            "TNaturalLogExternalIDPlaylistImporter",
            Attributes(ClassIDAttribute("NaturalLogExternalID"),
                ClassDescriptionAttribute("Natural Log Generic Text [NL-Windows] (External ID)")));
    return sInfo;
}

void TNaturalLogExternalIDPlaylistImporter::ResolveLineItem(
    const QString& iID, Ref<IPlaylistItem>& oItem)
{
    LookupItem(iID, lkExternalID, oItem);
}
