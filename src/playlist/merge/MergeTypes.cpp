/*
 * Describes the three merge enums to the enum routines: type name, prefix, identifiers and
 * captions. Both lists follow the order of the enum's values, so a value added or moved in the
 * header must be added or moved in each list here.
 */
#include "playlist/merge/MergeTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TMergeSide>()
{
    static const TEnumTypeInfo kInfo {
        "TMergeSide",
        "ms",
        { "msBase", "msOurs", "msTheirs" },
        { "Base", "Local", "Remote" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TItemComponent>()
{
    static const TEnumTypeInfo kInfo {
        "TItemComponent",
        "ic",
        { "icItem", "icState" },
        { "Item", "State" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TConflictResolution>()
{
    static const TEnumTypeInfo kInfo {
        "TConflictResolution",
        "cr",
        { "crUnknown", "crOurs", "crTheirs", "crBoth" },
        { "Select...", "Keep local change", "Keep remote change", "Keep both items" },
        {},
    };
    return kInfo;
}
