#pragma once

// The words of the three-way playlist merge: the sides, the two parts of an entry that
// are merged on their own, how a conflict is settled, and how one side's entry relates to
// another side's.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

// The playlist as loaded; as edited here (local); as stored now (remote).
enum TMergeSide { msBase, msOurs, msTheirs };
template <> const TEnumTypeInfo& EnumTypeInfo<TMergeSide>();
inline constexpr int kMergeSideCount = 3;

// The item itself, and the entry's play state.
enum TItemComponent { icItem, icState };
template <> const TEnumTypeInfo& EnumTypeInfo<TItemComponent>();
inline constexpr int kItemComponentCount = 2;

// Captions "Select...", "Keep local change", "Keep remote change", "Keep both items".
enum TConflictResolution { crUnknown, crOurs, crTheirs, crBoth };
template <> const TEnumTypeInfo& EnumTypeInfo<TConflictResolution>();
using TConflictResolutions = TSet<TConflictResolution>;

enum TDiffState { dsNone, dsAdded, dsRemoved, dsModified };
