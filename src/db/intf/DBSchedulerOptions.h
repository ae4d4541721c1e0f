#pragma once

// The scheduler options of a database's configuration: each read as ON/OFF under its key
// (the name less "dbso"), its membership in the defaults when it is not set.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

class IConfigValues;
template <class T> class Ref;

enum TDBSchedulerOption { dbsoDummy };
using TDBSchedulerOptions = TSet<TDBSchedulerOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TDBSchedulerOption>();

TDBSchedulerOptions ReadSchedulerOptions(
    const Ref<IConfigValues>& iValues, TDBSchedulerOptions iDefaults);
