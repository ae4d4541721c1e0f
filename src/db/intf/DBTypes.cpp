/*
 * Describes five enums of the database vocabulary at run time, each through a specialization that
 * gives the type's name, prefix, enumerator names and captions. Each table is a function-local
 * static, built on the first call and shared by reference afterwards. The name and caption lists
 * run parallel, in the order the header declares the enumerators, so a change there has to be made
 * in both lists here.
 */
#include "db/intf/DBTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBOverwritePolicy>()
{
    // opReplace has the value 1, and entry 1 of the two lists holds its name and its caption,
    // "Replace old file".
    static const TEnumTypeInfo kInfo { "TDBOverwritePolicy", "op",
        { "opRename", "opReplace", "opSkip" }, { "Rename new file", "Replace old file", "Skip" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBOption>()
{
    // Options are stored by name less the prefix, "TemplatesMenu" for dboTemplatesMenu, so a
    // renamed entry would no longer match values already saved.
    static const TEnumTypeInfo kInfo { "TDBOption", "dbo",
        { "dboManagementLogin", "dboDBServerLogin", "dboAutoImporterLogin",
            "dboDatabaseButtonInPlayoutWindow", "dboTemplatesMenu", "dboStationsAlphaSort",
            "dboUseExternalIDs", "dboDisableInternalLogging", "dboDisableLoggingOffAir",
            "dboDisableSchedulingTab", "dboDisableHistoryTab", "dboImportVoiceTracks",
            "dboImportVoiceTracksPlayout", "dboUpdateAdvertisingRefuseOnError",
            "dboCompatibilityMode" },
        { "Management software requires login", "Internet Server requires login",
            "Auto Importer requires login", "Show Database button in playout window",
            "Show templates in popup/dropdown menus", "Sort stations alphabetically",
            "Use external IDs for import and export", "Disable internal logging",
            "Disable internal logging when OFF AIR", "Disable Scheduling tab in Properties dialog",
            "Disable History tab in Properties dialog",
            "Import new voice tracks recorded in the playlist editor",
            "Import new voice tracks recorded in the playout window",
            "Refuse advertising update when new block has errors",
            "Compatibility mode (allow connections to older databases)" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBUserLevel>()
{
    // The levels rise from ulReadOnly, 0, to ulAdmin, 6, so a new level belongs at its rank in
    // both lists.
    static const TEnumTypeInfo kInfo { "TDBUserLevel", "ul",
        { "ulReadOnly", "ulStudio", "ulDJ", "ulVTDJ", "ulFolderManager", "ulManager", "ulAdmin" },
        { "read-only", "Studio", "DJ", "VT DJ", "Folder Manager", "Manager", "Administrator" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBGeneralPermission>()
{
    static const TEnumTypeInfo kInfo { "TDBGeneralPermission", "gp",
        { "gpDownloadFiles", "gpDeleteFiles" },
        { "Export/download audio files", "Delete audio files" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TDBLibraryPermission>()
{
    // The item rights come first: lpMoveItems is 3 and lpAddFolders 4.
    static const TEnumTypeInfo kInfo { "TDBLibraryPermission", "lp",
        { "lpAddItems", "lpEditItems", "lpDeleteItems", "lpMoveItems", "lpAddFolders",
            "lpEditFolders", "lpDeleteFolders", "lpMoveFolders" },
        { "Add items", "Edit items", "Delete items", "Move items", "Add folders", "Edit folders",
            "Delete folders", "Move folders" },
        {} };
    return kInfo;
}
