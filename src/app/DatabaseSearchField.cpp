/*
 * Holds the name table of the search fields and turns a set of them into request text through it.
 */
#include "app/DatabaseSearchField.h"

#include "core/EnumRoutines.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDatabaseSearchField>()
{
    // Both lists follow the enum's order by position: dbsfDuration, value 3, takes the fourth
    // entry of each.
    static const TEnumTypeInfo kInfo {
        "TDatabaseSearchField",
        "dbsf",
        { "dbsfArtist", "dbsfTitle", "dbsfComment", "dbsfDuration", "dbsfID", "dbsfExternalID",
            "dbsfStandardAttributes", "dbsfAllAttributes", "dbsfFullText", "dbsfAdvanced" },
        { "Artist", "Title", "Comment", "Duration", "ID", "External ID", "Standard Attributes",
            "All Attributes", "Full Text Search", "Advanced Search" },
        {},
    };
    return kInfo;
}

QString DatabaseSearchFieldsText(TDatabaseSearchFields iFields)
{
    return EnumSetBitsToString(EnumTypeInfo<TDatabaseSearchField>(), iFields.Bits());
}
