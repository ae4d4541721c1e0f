/*
 * Describes the double-click modes to the enum routines and turns a stored key into a mode.
 */
#include "gui/database/library/DBDoubleClickMode.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBDoubleClickMode>()
{
    // The names and texts stand in the order of the enumerators.
    static const TEnumTypeInfo kInfo {
        "TDBDoubleClickMode",
        "dcm",
        { "dcmEdit", "dcmPFL", "dcmInsertPlaylist", "dcmInsertPlayout" },
        { "Double-clicking an item opens its Properties dialog",
            "Double-clicking an item starts playback",
            "Double-clicking an item inserts it into playlist",
            "Double-clicking an item inserts it into playout" },
        {},
    };
    return kInfo;
}

TDBDoubleClickMode DoubleClickModeFromKey(const QString& iKey, bool iInsertPlayout)
{
    const TDBDoubleClickMode mode = TEnum<TDBDoubleClickMode>::FromKey(iKey, dcmEdit);
    // "InsertPlayout" gives dcmEdit without iInsertPlayout and dcmInsertPlayout with it; "PFL"
    // stays dcmPFL either way.
    return mode == dcmInsertPlayout && !iInsertPlayout ? dcmEdit : mode;
}
