/*
 * Gives the enum routines the name, prefix, keys and captions of TDBSearchMode, in value order.
 */
#include "gui/database/library/DBSearchMode.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBSearchMode>()
{
    static const TEnumTypeInfo kInfo {
        "TDBSearchMode",
        "sm",
        { "smSearch", "smFilter" },
        { "Search entire database", "Filter current view" },
        {},
    };
    return kInfo;
}
