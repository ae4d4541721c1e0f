/*
 * Supplies the lookup step of the base importer: the ID text of a line is resolved as an internal
 * ID; only the lookup kind and the class registration are set here, the rest is inherited.
 */
#include "playlist/storage/NaturalLogInternalIDPlaylistImporter.h"

#include "playlist/storage/StorageAttributes.h"

const TClassInfo& TNaturalLogInternalIDPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNaturalLogInternalIDPlaylistImporter, TBaseNaturalLogPlaylistImporter>(
            "TNaturalLogInternalIDPlaylistImporter",
            Attributes(ClassIDAttribute("NaturalLogInternalID"),
                ClassDescriptionAttribute("Natural Log Generic Text [NL-Windows] (Internal ID)")));
    return sInfo;
}

void TNaturalLogInternalIDPlaylistImporter::ResolveLineItem(
    const QString& iID, Ref<IPlaylistItem>& oItem)
{
    LookupItem(iID, lkInternalID, oItem);
}
