#pragma once

// Names and captions of the playout engine's enumerations: configuration keys are the
// names less the prefix, captions the option texts shown to users.

#include "core/EnumRoutines.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TSourceControlState>();
template <> const TEnumTypeInfo& EnumTypeInfo<TSourceControlOption>();
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerState>();
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerType>();
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerControlOption>();
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaybackControlOption>();
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaybackState>();
