/*
 * Gives the folder options' single enumerator its prefix, name and caption for run-time lookup.
 */
#include "db/intf/DBImporterFolderIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBImporterFolderOption>()
{
    static const TEnumTypeInfo kInfo { "TDBImporterFolderOption", "ifo", { "ifoEmbeddedPlaylists" },
        { "Import playlist files as Embedded Playlist items" }, {} };
    return kInfo;
}
