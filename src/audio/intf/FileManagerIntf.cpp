/*
 * Describes the file management options by identifier and caption, in enum order, in one table
 * built on first call.
 */
#include "audio/intf/FileManagerIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TFileManagementOption>()
{
    static const TEnumTypeInfo kInfo {
        "TFileManagementOption",
        "fmo",
        { "fmoCacheNetworkFiles", "fmoCacheAllFiles", "fmoLockFiles" },
        { "Cache network files", "Cache all files", "Write-protect files during playback" },
        {},
    };
    return kInfo;
}
