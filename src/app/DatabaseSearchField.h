#pragma once

// The fields a database search looks in. As text a set is "-" when empty, "All" when
// complete, else the keys (the names less "dbsf") joined by ",".

#include "core/EnumSet.h"

#include <QString>

struct TEnumTypeInfo;

enum TDatabaseSearchField {
    dbsfArtist,
    dbsfTitle,
    dbsfComment,
    dbsfDuration,
    dbsfID,
    dbsfExternalID,
    dbsfStandardAttributes,
    dbsfAllAttributes,
    dbsfFullText,
    dbsfAdvanced
};
inline constexpr int kDatabaseSearchFieldCount = dbsfAdvanced + 1;
using TDatabaseSearchFields = TSet<TDatabaseSearchField>;

template <class T> const TEnumTypeInfo& EnumTypeInfo();
template <> const TEnumTypeInfo& EnumTypeInfo<TDatabaseSearchField>();

// The set as a request's "fields" parameter: "-", "All" or the keys joined by ",".
QString DatabaseSearchFieldsText(TDatabaseSearchFields iFields);
