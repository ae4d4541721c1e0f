#pragma once

// The records that bound methods take and return, as whole script values with the
// declared fields in order.

#include "scripting/ScriptSlotTable.h"

struct TItemPlaybackInfo;
struct TPlaybackDeviceSet;
struct TPlayoutConfig;

template <> struct TScriptConv<TItemPlaybackInfo> {
    static TItemPlaybackInfo From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const TItemPlaybackInfo& v);
};
// Device, then RegionDevices with the regions 1 to MAX_REGION.
template <> struct TScriptConv<TPlaybackDeviceSet> {
    static TPlaybackDeviceSet From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const TPlaybackDeviceSet& v);
};
// PlaybackControlCount, PlayerCount (one per playlist), CartPlayerCount.
template <> struct TScriptConv<TPlayoutConfig> {
    static TPlayoutConfig From(const pascalscript::TValue& v);
    static pascalscript::TValue To(const TPlayoutConfig& v);
};
