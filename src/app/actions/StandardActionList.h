#pragma once

// The standard action lists: one file per program event in the configuration folder, named
// by the list's key and "Actions.qva" (OnAirActions.qva, PFLOffActions.qva ...).
//
// Threads: any thread. Each call reads or writes the file anew.

#include "core/FileRoutines.h"
#include "core/Interface.h"

class IActionList;
class IInstanceData;

// A new list from the factory, filled from the list's file when it exists. A file that
// cannot be read is logged as the warning "Error loading %s: %s" (file name, error) and
// the list keeps what was read before the failure; a missing file gives the empty list.
// oLoadFailed (when given) says whether the file was there but could not be read.
Ref<IActionList> LoadStandardActionList(
    const Ref<IInstanceData>& iInstance, TStandardActionList iList, bool* oLoadFailed = nullptr);

// Writes the list to the list's file (through a temporary file); failures pass on.
void SaveStandardActionList(const Ref<IInstanceData>& iInstance, TStandardActionList iList,
    const Ref<IActionList>& iActions);

// Loads the list fresh and starts it on a thread of its own (default playlist 0, no time
// offset). Does not wait for it.
void RunStandardActionList(const Ref<IInstanceData>& iInstance, TStandardActionList iList);
