#pragma once

// TDBSearchMode: what the library's search box does with its text: smSearch ("Search
// entire database") asks the database on Enter, smFilter ("Filter current view") filters
// the rows the item list holds while the user types. Stored by its key, "Search" or
// "Filter".

#include "core/EnumRoutines.h"

enum TDBSearchMode { smSearch, smFilter };

template <> const TEnumTypeInfo& EnumTypeInfo<TDBSearchMode>();
